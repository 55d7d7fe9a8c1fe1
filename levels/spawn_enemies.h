#pragma once
// Monsters added over time: every interval a spawning run picks a spawn point ("WaypointEnemy") at
// least the minimum distance from the player and creates the first monster of its shuffled menu
// that still fits the budget. Spent power never comes back. SpawnEnemies is the level component;
// the generated Level 0 runs the same sequence with its own menu.
#include <string>
#include <vector>

#include "engine/scene/game_object.h"
#include "engine/scene/coroutine.h"

struct EnemySpawnEntry {
  engine::TemplateRef monster;
  int power = 0;
  const char* what = "";  // the field that holds the template, for the log
};

struct EnemySpawnRunSettings {
  std::vector<EnemySpawnEntry> menu;  // in list order; shuffled at every attempt
  int budget = 0;
  float interval = 40;
  float minDistance = 40;
  const char* owner = "";
  // The owner's list of the monsters the run made, when it keeps one (to clear them later).
  std::vector<engine::Ref<engine::GameObject>>* made = nullptr;
};

// One attempt (steps 2 to 7): the monster made, or null. `power` is the owner's counter.
engine::GameObject* TrySpawnEnemy(const EnemySpawnRunSettings& settings, int& power);
// The whole run: waits the interval, tries, and again, for as long as its owner lives. `power`
// must belong to the owner of the sequence.
engine::Task EnemySpawningRun(EnemySpawnRunSettings settings, int* power);

class SpawnEnemies : public engine::Component {
  MURK_COMPONENT(SpawnEnemies, engine::Component)
 public:
  static constexpr int maxEnemyPower = 12;
  static constexpr float spawnInterval = 40.0f;
  static constexpr float minDistanceFromPlayer = 40.0f;

  MURK_FIELD(engine::TemplateRef, houndTemplate);
  MURK_FIELD(engine::TemplateRef, skinStealerTemplate);
  MURK_FIELD(engine::TemplateRef, partygoerTemplate);
  MURK_FIELD(bool, partygoer) = false;
  MURK_FIELD(int, maxEnemyPowerParty) = 20;
  MURK_FIELD(int, enemyPower) = 0;

  void Start() override;
  EnemySpawnRunSettings Settings() const;
};
