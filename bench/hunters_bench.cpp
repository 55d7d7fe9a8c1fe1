// One headless frame of "Level 1" with 30 hunters on patrol in the south wing, and the same with the
// player standing in the hall where some of them see him, scream, chase and bite. Goal for the
// whole level's frame with the monsters: at most 0.5 ms on one core.
#include <benchmark/benchmark.h>

#include "bench/level1_session.h"
#include "core/tags.h"
#include "engine/scene/scene_file.h"

namespace {

const char* const kKinds[] = {"templates/enemies/partygoer.json", "templates/enemies/hound.json",
                              "templates/enemies/duller.json", "templates/enemies/skinstealer.json"};

void RunLevelWithHunters(benchmark::State& state, bool playerInTheHall) {
  Level1Session level(state, "hunters-bench");
  if (!level.loaded()) return;
  auto waypoints = engine::GameObject::FindGameObjectsWithTag(Tags::WaypointEnemy);
  for (int i = 0; i < 28 && !waypoints.empty(); ++i) {  // 28 here and the level's own two
    engine::Vec3 at = waypoints[i % waypoints.size()]->transform().position() + engine::Vec3{0.6f * static_cast<float>(i / 7), 0, 0};
    engine::Instantiate(engine::TemplateRef{kKinds[i % 4]}, at, engine::Quat::Euler(0, 45.f * static_cast<float>(i), 0));
  }
  if (playerInTheHall)
    if (engine::GameObject* p = engine::GameObject::FindWithTag(Tags::Player)) p->transform().SetPosition({30, 1.05f, 52});
  int hunters = static_cast<int>(engine::GameObject::FindGameObjectsWithTag(Tags::Enemy).size());
  Level1Session::Frames(120);
  for (auto _ : state) engine::World::Get().Frame(1 / 60.f);
  state.counters["monsters"] = hunters;
}

void BM_Level1HuntersPatrolling(benchmark::State& state) { RunLevelWithHunters(state, false); }
void BM_Level1HuntersHunting(benchmark::State& state) { RunLevelWithHunters(state, true); }
BENCHMARK(BM_Level1HuntersPatrolling)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Level1HuntersHunting)->Unit(benchmark::kMicrosecond);

}  // namespace
