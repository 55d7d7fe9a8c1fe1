// One headless frame of "Level 2" with everything awake: the fifteen faces in the dark (the
// flashlight on, so those in view back away), the jumping face, the Duller on the player's trail
// and its red zone, the player walking in the last room past the crawl. Goal: at most 0.3 ms on
// one core.
#include <benchmark/benchmark.h>

#include "bench/level1_session.h"
#include "engine/input/input.h"
#include "enemies/duller.h"
#include "enemies/smiler.h"
#include "engine/physics/collider_components.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_manager.h"
#include "play/player_controller.h"

namespace {

void BM_Level2Awake(benchmark::State& state) {
  Level1Session level(state, "level2-bench", "Level 2");
  if (!level.loaded()) return;
  // The level keeps them asleep until the player comes; GameObject::Find sees only awake ones.
  std::vector<engine::GameObject*> sleepers;
  engine::World::Get().ForEachObject([&](engine::GameObject* go) {
    if (go->name == "JumpingFace" || go->name == "Duller" || go->name == "RedZone") sleepers.push_back(go);
  });
  for (engine::GameObject* go : sleepers) go->SetActive(true);
  // The jumping face keeps jumping, but may not end the walk by landing on the player.
  if (engine::GameObject* face = engine::GameObject::Find("JumpingFace"))
    if (auto* c = face->GetComponent<engine::Collider>()) c->SetEnabled(false);
  // The rift in the last room leads on to the run level, which would then be what is measured.
  if (engine::GameObject* rift = engine::GameObject::Find("Level2Teleport"))
    if (auto* c = rift->GetComponent<engine::Collider>()) c->SetEnabled(false);
  engine::GameObject* player = engine::GameObject::FindWithTag("Player");
  auto* pc = player ? player->GetComponent<PlayerController>() : nullptr;
  if (!pc) return state.SkipWithError("no player");
  pc->hasFlashlight = true;
  pc->SetFlashlight();
  player->transform().SetPosition({62, 1.05f, 60});
  Level1Session::Frames(60);
  // Walking in circles in the last room: the Duller keeps asking for a new path to him at the
  // crawl it cannot take, the faces keep turning in and out of view.
  engine::Input::SetAxis("Vertical", 1);
  engine::Input::SetAxis("Mouse X", 0.6f);
  for (auto _ : state) {
    engine::World::Get().Frame(1 / 60.f);
    engine::Vec3 at = player->transform().position();
    if (at.x < 52 || at.x > 70 || at.z < 54 || at.z > 70) player->transform().SetPosition({62, at.y, 62});
  }
  if (engine::SceneManager::ActiveSceneName() != "Level 2") return state.SkipWithError("the walk left Level 2");
  state.counters["smilers"] = static_cast<double>(engine::FindObjectsOfType<Smiler>().size());
  state.counters["chasers"] = static_cast<double>(engine::FindObjectsOfType<Duller>().size());
  state.counters["alive"] = pc->lockedByDying ? 0 : 1;
}
BENCHMARK(BM_Level2Awake)->Unit(benchmark::kMicrosecond);

}  // namespace
