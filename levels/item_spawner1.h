#pragma once
// Fills the prepared item places ("SpawnSmallItem", then "SpawnBigItem" markers) eight seconds after
// the level starts: each marker gets at most one item, the first entry for its tag whose chance comes up.
#include <string>
#include <vector>

#include "engine/scene/game_object.h"
#include "engine/scene/coroutine.h"

class ItemSpawner1 : public engine::Component {
  MURK_COMPONENT(ItemSpawner1, engine::Component)
 public:
  static constexpr float kDelay = 8;

  struct ItemSpawnInfo {
    MURK_RECORD(ItemSpawnInfo)
    // "template" is the scene's name for it.
    template <typename B>
    static void ReflectAt(B& b, MURK_SLOT_()) { b.Field("template", &Self::itemTemplate); }
    engine::TemplateRef itemTemplate;
    MURK_FIELD(float, spawnChance) = 0;  // percent
    MURK_FIELD(std::string, spawnLocationTag);
  };

  MURK_FIELD(std::vector<ItemSpawnInfo>, itemsToSpawn);

  void Start() override;
  engine::Task SpawnItemDelay();
  // Fills every marker with the tag (the step after the wait, for one tag).
  void FillMarkers(const std::string& tag);
};
