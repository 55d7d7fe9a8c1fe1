// One headless frame of "RunForYourLifeLevel" in the chase: the three pursuers running their
// keyed paths (each set back to its start when it reaches its end), their gaits, footsteps and
// kill zones moving with them, the sirens and the red lamps on, the player walking the corridor.
// Goal: at most 0.2 ms on one core.
#include <benchmark/benchmark.h>

#include "bench/level1_session.h"
#include "engine/animation/animator.h"
#include "engine/physics/collider_components.h"
#include "engine/scene/game_object.h"
#include "finale/run_for_your_life.h"

namespace {

void BM_RunForYourLifeChase(benchmark::State& state) {
  Level1Session level(state, "run-bench", "RunForYourLifeLevel");
  if (!level.loaded()) return;
  auto* manager = engine::FindObjectOfType<RunForYourLifeLevelManager>();
  engine::GameObject* player = engine::GameObject::FindWithTag("Player");
  if (!manager || !player) return state.SkipWithError("no manager or player");
  std::vector<engine::Animator*> pursuers;
  for (const char* name : {"MainPursuer", "SpawnPursuer", "SubPursuer"}) {
    engine::GameObject* go = engine::GameObject::Find(name);
    if (!go) return state.SkipWithError("a pursuer is missing");
    pursuers.push_back(go->GetComponent<engine::Animator>());
    // They keep running through the player instead of ending the session with a catch.
    if (engine::Transform* kill = go->transform().Find("KillZone"))
      if (auto* c = kill->gameObject()->GetComponent<engine::Collider>()) c->SetEnabled(false);
  }
  manager->StartLevelRun();
  manager->ActivateSubEnemy();
  Level1Session::Frames(150);
  player->transform().SetPosition({50, 1.05f, 14});
  player->transform().SetRotation(engine::Quat::Euler(0, 90, 0));
  engine::Input::SetAxis("Vertical", 1);
  for (auto _ : state) {
    engine::World::Get().Frame(1 / 60.f);
    for (engine::Animator* a : pursuers)
      if (a->CurrentStateEnded()) a->Play("Run");
    engine::Vec3 at = player->transform().position();
    if (at.x > 88) player->transform().SetPosition({50, at.y, 14});
  }
  int running = 0;
  for (engine::Animator* a : pursuers) running += a->IsInState("Run") ? 1 : 0;
  state.counters["running"] = running;
  state.counters["levelState"] = manager->levelState;
}
BENCHMARK(BM_RunForYourLifeChase)->Unit(benchmark::kMicrosecond);

}  // namespace
