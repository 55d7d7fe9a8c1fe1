// One headless frame of "Level 1" with 30 hunters on patrol in the south wing, and the same with the
// player standing in the hall where some of them see him, scream, chase and bite. Goal for the
// whole level's frame with the monsters: at most 0.5 ms on one core.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "core/tags.h"
#include "engine/base/random.h"
#include "engine/scene/scene_file.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/world.h"
#include "engine/store/store_reset.h"

namespace {

const char* const kKinds[] = {"templates/enemies/partygoer.json", "templates/enemies/hound.json",
                              "templates/enemies/duller.json", "templates/enemies/skinstealer.json"};

void RunLevelWithHunters(benchmark::State& state, bool playerInTheHall) {
  auto data = std::filesystem::temp_directory_path() / "murk-hunters-bench";
  engine::StoreReset(data);
  engine::World::Get().Reset();
  engine::Random::InitState(11);
  if (!engine::SceneManager::LoadScene("Level 1")) {
    state.SkipWithError("Level 1 did not load");
    return;
  }
  auto waypoints = engine::GameObject::FindGameObjectsWithTag(Tags::WaypointEnemy);
  for (int i = 0; i < 28 && !waypoints.empty(); ++i) {  // 28 here and the level's own two
    engine::Vec3 at = waypoints[i % waypoints.size()]->transform().position() + engine::Vec3{0.6f * (i / 7), 0, 0};
    engine::Instantiate(engine::TemplateRef{kKinds[i % 4]}, at, engine::Quat::Euler(0, 45.f * i, 0));
  }
  if (playerInTheHall)
    if (engine::GameObject* p = engine::GameObject::FindWithTag(Tags::Player)) p->transform().SetPosition({30, 1.05f, 52});
  int hunters = static_cast<int>(engine::GameObject::FindGameObjectsWithTag(Tags::Enemy).size());
  for (int i = 0; i < 120; ++i) engine::World::Get().Frame(1 / 60.f);
  for (auto _ : state) engine::World::Get().Frame(1 / 60.f);
  state.counters["monsters"] = hunters;
  engine::World::Get().Reset();
  std::filesystem::remove_all(data);
}

void BM_Level1HuntersPatrolling(benchmark::State& state) { RunLevelWithHunters(state, false); }
void BM_Level1HuntersHunting(benchmark::State& state) { RunLevelWithHunters(state, true); }
BENCHMARK(BM_Level1HuntersPatrolling)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Level1HuntersHunting)->Unit(benchmark::kMicrosecond);

}  // namespace
