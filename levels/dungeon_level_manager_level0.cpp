/*
 * Builds the maze and furnishes it once the generator reports completion. Awake and Start
 * subscribe to the generator's status, Start begins the generation, and each Complete status
 * clears what the last maze left, then places spawns, cars and vents and starts a new enemy
 * spawning run. That run is given pointers to enemyPower and monsters_, so they are reset only
 * after the old run has been stopped.
 */
#include "levels/dungeon_level_manager_level0.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/input/input.h"
#include "engine/scene/reflection_codecs.h"
#include "engine/scene/scene_file.h"
#include "engine/scene/world.h"
#include "levels/spawn_controller.h"
#include "levels/spawn_enemies.h"

MURK_REGISTER(DungeonLevelManagerLevel0)

using engine::GameObject;
using engine::Log;

void DungeonLevelManagerLevel0::Subscribe(engine::DungeonGenerator* generator) {
  if (subscribed_.Get() == generator) return;
  // At most one handler is held: the old one is removed before a new one is added, and a null
  // generator only removes.
  if (auto* old = subscribed_.Get()) old->RemoveStatusHandler(subscription_);
  subscribed_ = generator;
  subscription_ = 0;
  if (!generator) return;
  // The handler holds a Ref instead of this, so a status that comes after the component is gone
  // does nothing.
  engine::Ref<DungeonLevelManagerLevel0> self(this);
  subscription_ = generator->OnGenerationStatusChanged([self](engine::DungeonGenerator* g, engine::GenerationStatus s) {
    if (auto* me = self.Get()) me->OnGenerationStatus(g, s);
  });
}

void DungeonLevelManagerLevel0::Awake() {
  engine::DungeonGenerator* g = DungeonGenerator.Require("DungeonLevelManagerLevel0.DungeonGenerator");
  Subscribe(g);
}

void DungeonLevelManagerLevel0::Start() {
  if (auto* child = gameObject()->GetComponentInChildren<engine::DungeonGenerator>()) DungeonGenerator = child;
  // A generator among the children replaces the assigned one, so the handler has to move before
  // generation starts; with the same generator this call does nothing.
  Subscribe(DungeonGenerator.Get());
  StartCoroutine(GenerateDungeon(), "GenerateDungeon");
}

void DungeonLevelManagerLevel0::OnDestroy() { Subscribe(nullptr); }

engine::Task DungeonLevelManagerLevel0::GenerateDungeon() {
  GenerateRandom();
  Log::Message("Generating Dungeon");
  co_await engine::Wait(1);
}

void DungeonLevelManagerLevel0::GenerateRandom() {
  if (engine::DungeonGenerator* g = DungeonGenerator.Require("DungeonLevelManagerLevel0.DungeonGenerator")) g->Generate();
}

void DungeonLevelManagerLevel0::GenerateSpawnDungeon() {
  if (SpawnController* s = spawnController.Require("DungeonLevelManagerLevel0.spawnController")) s->generateSpawn();
}

void DungeonLevelManagerLevel0::Update() {
  if (debugMode && engine::Input::GetKeyDown("U")) GenerateRandom();
}

void DungeonLevelManagerLevel0::OnGenerationStatus(engine::DungeonGenerator*, engine::GenerationStatus status) {
  if (status != engine::GenerationStatus::Complete) return;
  Log::Message("Setting Up Events");
  // A maze built again replaces the last one's furnishing, its spawning run and the monsters that
  // run made (which would stand in walls of the new maze); their power is free again.
  if (run_.IsRunning()) StopCoroutine(run_);
  // Removed at once, so the old objects are gone before new ones are placed.
  for (auto* list : {&furnishings_, &monsters_}) {
    for (auto& f : *list)
      if (GameObject* go = f.Get()) engine::World::Get().DestroyImmediate(go);
    list->clear();
  }
  enemyPower = 0;
  GenerateSpawnDungeon();
  SetupEvents();
  EnemySpawnRunSettings run;
  run.menu = {{dullerTemplate, 6, "dullerTemplate"}, {houndTemplate, 4, "houndTemplate"},
              {skinStealerTemplate, 10, "skinStealerTemplate"}};
  run.budget = maxEnemyPower;
  run.interval = spawnInterval;
  run.minDistance = minDistanceFromPlayer;
  run.owner = "DungeonLevelManagerLevel0";
  run.made = &monsters_;
  run_ = StartCoroutine(EnemySpawningRun(run, &enemyPower), "EnemySpawningRun");
}

void DungeonLevelManagerLevel0::SetupEvents() {
  Log::Message("Setting up Cars");
  // Count and minimum are equal, so with too few positions no car is placed at all.
  PlaceAt("CarSpawnPositions", CarTemplate, kCars, kCars);
  Log::Message("Setting Up Vents");
  size_t vents = GameObject::FindGameObjectsWithTag("VentSpawnPositions").size();
  // Half the vent positions are filled, rounded down: 7 give 3. Below kMinVentPositions none are.
  PlaceAt("VentSpawnPositions", VentTemplate, static_cast<int>(vents / 2), kMinVentPositions);
}

void DungeonLevelManagerLevel0::PlaceAt(const char* tag, const engine::TemplateRef& templ, int count, int minimum) {
  std::vector<GameObject*> positions = GameObject::FindGameObjectsWithTag(tag);
  if (static_cast<int>(positions.size()) < minimum) {
    Log::Error("Not enough spawn positions tagged with '{}'", tag);
    return;
  }
  std::vector<int> chosen;
  // Repeats are drawn again until count different positions are found: for two, draws of 3, 3 and
  // 1 give 3 and 1. This ends only if count is no larger than the number of positions, which both
  // calls in SetupEvents keep to.
  while (static_cast<int>(chosen.size()) < count) {
    int i = engine::Random::Range(0, static_cast<int>(positions.size()));
    if (std::find(chosen.begin(), chosen.end(), i) == chosen.end()) chosen.push_back(i);
  }
  if (templ.empty()) {
    Log::Error("DungeonLevelManagerLevel0: no template for the '{}' positions", tag);
    return;
  }
  for (int i : chosen)
    if (GameObject* made = engine::Instantiate(templ, positions[i]->transform().position(), engine::Quat::Identity()))
      furnishings_.emplace_back(made);
}
