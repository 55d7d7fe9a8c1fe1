#pragma once
// Eye pills and picture papers spread over prepared places (ItemSpawnPlace), never two on one place
// and never one picture twice. The level's events say when and how many.
#include <vector>

#include "engine/scene/game_object.h"

class ItemSpawnPlace : public engine::Component {
  MURK_COMPONENT(ItemSpawnPlace, engine::Component)
 public:
  MURK_FIELD(bool, m_paperSpawnPoint) = false;
  MURK_FIELD(bool, m_eyePillsSpawnPoint) = false;
};

class ItemsSpawner : public engine::Component {
  MURK_COMPONENT(ItemsSpawner, engine::Component)
 public:
  MURK_FIELD(int, m_maxPillsCount) = 0;
  MURK_FIELD(std::vector<engine::TemplateRef>, m_picturesTemplates);
  MURK_FIELD(engine::TemplateRef, m_eyePillsTemplate);
  MURK_FIELD(std::vector<engine::Ref<ItemSpawnPlace>>, m_picturesSpawnPoints);
  MURK_FIELD(std::vector<engine::Ref<ItemSpawnPlace>>, m_eyePillsSpawnPoints);
  MURK_FIELD(int, r_point) = 0;
  MURK_FIELD(int, r_pictPref) = 0;

  void Awake() override;
  void SpawnPills();
  MURK_OP(SpawnPills)
  void SpawnPictures(int maxPictCount);
  MURK_OP(SpawnPictures)
};
