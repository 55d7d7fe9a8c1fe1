// One headless frame of each of the two levels past the hub, with their monsters awake:
// "Level Fun" with its three Partygoers on their rounds while the player walks the ballroom, and
// "Level 94" at night, the lamps lit, the night hunter walking at the player (sent back to the
// gate whenever it comes close, so the walk goes on) and the hound on its rounds.
#include <benchmark/benchmark.h>

#include "bench/level1_session.h"
#include "enemies/enemy_ai.h"
#include "enemies/new_enemy_ai.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/render/sky_time_of_day.h"
#include "engine/scene/game_object.h"
#include "play/player_controller.h"

namespace {

PlayerController* Player() {
  engine::GameObject* p = engine::GameObject::FindWithTag("Player");
  return p ? p->GetComponent<PlayerController>() : nullptr;
}

void BM_LevelFunAwake(benchmark::State& state) {
  Level1Session level(state, "levelfun-bench", "Level Fun");
  if (!level.loaded()) return;
  PlayerController* pc = Player();
  if (!pc) return state.SkipWithError("no player");
  engine::Transform& body = pc->transform();
  body.SetPosition({40, 1.05f, 14});
  engine::Input::SetAxis("Vertical", 1);
  engine::Input::SetAxis("Mouse X", 0.5f);
  for (auto _ : state) {
    engine::World::Get().Frame(1 / 60.f);
    pc->AdsHealCallback();  // a bite may land; the walk goes on
    engine::Vec3 at = body.position();
    if (at.x < 30 || at.x > 54 || at.z < 6 || at.z > 26) body.SetPosition({40, at.y, 14});
  }
  state.counters["partygoers"] = static_cast<double>(engine::FindObjectsOfType<NewEnemyAi>().size());
  state.counters["alive"] = pc->lockedByDying ? 0 : 1;
}
BENCHMARK(BM_LevelFunAwake)->Unit(benchmark::kMicrosecond);

void BM_Level94NightAwake(benchmark::State& state) {
  Level1Session level(state, "level94-bench", "Level 94");
  if (!level.loaded()) return;
  PlayerController* pc = Player();
  auto* sky = engine::FindObjectOfType<engine::SkyTimeOfDay>();
  auto* hunter = engine::FindObjectOfType<EnemyAI>();
  if (!pc || !sky || !hunter) return state.SkipWithError("no player, sky or night hunter");
  sky->SetHour(23);
  sky->dayLengthMinutes = 0;  // the night lasts the whole run
  engine::Transform& body = pc->transform();
  body.SetPosition({36, 1.05f, 40});
  Level1Session::Frames(30);
  engine::Input::SetAxis("Vertical", 1);
  engine::Input::SetAxis("Mouse X", 0.4f);
  int returns = 0;
  for (auto _ : state) {
    engine::World::Get().Frame(1 / 60.f);
    pc->AdsHealCallback();
    engine::Vec3 at = body.position();
    bool turnedBack = at.x < 30 || at.x > 42 || at.z < 30 || at.z > 56;
    if (turnedBack) body.SetPosition({36, at.y, 40});
    if (turnedBack || engine::Distance(hunter->transform().position(), body.position()) < 6) {
      if (engine::NavMeshAgent* agent = hunter->agent.Get()) agent->Warp({36, 0, 79});
      ++returns;
    }
  }
  state.counters["hunting"] = hunter->GetComponent<engine::Collider>()->enabled() ? 1 : 0;
  state.counters["returns"] = returns;
  state.counters["alive"] = pc->lockedByDying ? 0 : 1;
}
BENCHMARK(BM_Level94NightAwake)->Unit(benchmark::kMicrosecond);

}  // namespace
