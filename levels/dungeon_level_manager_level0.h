#pragma once
// "Level 0": asks the dungeon generator for a fresh maze and, when it is built, furnishes it: the
// elevators (SpawnController), three police cars and vents at the maze's markers, and a spawning run
// that adds monsters over time. In debug mode the key U builds another maze.
#include <vector>

#include "engine/packages/dungeon_generator.h"
#include "engine/scene/game_object.h"
#include "engine/scene/coroutine.h"

class SpawnController;

class DungeonLevelManagerLevel0 : public engine::Component {
  MURK_COMPONENT(DungeonLevelManagerLevel0, engine::Component)
 public:
  static constexpr int maxEnemyPower = 16;
  static constexpr float spawnInterval = 120.0f;
  static constexpr float minDistanceFromPlayer = 40.0f;
  static constexpr int kCars = 3, kMinVentPositions = 2;

  MURK_FIELD(engine::TemplateRef, CarTemplate);
  MURK_FIELD(engine::TemplateRef, VentTemplate);
  MURK_FIELD(engine::Ref<engine::DungeonGenerator>, DungeonGenerator);
  MURK_FIELD(engine::TemplateRef, dullerTemplate);
  MURK_FIELD(engine::TemplateRef, houndTemplate);
  MURK_FIELD(engine::TemplateRef, skinStealerTemplate);
  MURK_FIELD(engine::Ref<SpawnController>, spawnController);
  MURK_FIELD(int, enemyPower) = 0;
  MURK_FIELD(bool, debugMode) = false;

  void GenerateRandom();
  MURK_OP(GenerateRandom)
  void GenerateSpawnDungeon();
  MURK_OP(GenerateSpawnDungeon)

  // The cars and vents of the current maze.
  const std::vector<engine::Ref<engine::GameObject>>& Furnishings() const { return furnishings_; }

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void Subscribe(engine::DungeonGenerator* generator);
  void OnGenerationStatus(engine::DungeonGenerator* generator, engine::GenerationStatus status);
  void SetupEvents();
  // Copies of templ at `count` distinct positions drawn from those tagged `tag`.
  void PlaceAt(const char* tag, const engine::TemplateRef& templ, int count, int minimum);
  engine::Task GenerateDungeon();
  engine::Ref<engine::DungeonGenerator> subscribed_;
  int subscription_ = 0;
  engine::Coroutine run_;
  std::vector<engine::Ref<engine::GameObject>> furnishings_;
  std::vector<engine::Ref<engine::GameObject>> monsters_;  // what the spawning run made
};
