/*
 * Places elevators in a built maze in two stages. The first gathers the tagged points, removes the
 * elevators of an earlier run and, for a player with the flashlight, makes the arrival elevator;
 * the second is a coroutine that adds the exits after a delay. Both record what they make, so a
 * repeated call replaces the set instead of adding to it. The points must exist before the call,
 * as the second stage uses the list gathered by the first.
 */
#include "levels/spawn_controller.h"

#include <algorithm>

#include "core/tags.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/scene/reflection_codecs.h"
#include "engine/scene/scene_file.h"
#include "engine/scene/world.h"
#include "play/player_controller.h"

MURK_REGISTER(SpawnController)
MURK_REGISTER(SpawnElevatorsLevel0)

using engine::GameObject;

namespace {
std::vector<engine::Ref<GameObject>> Tagged(const char* tag) {
  std::vector<engine::Ref<GameObject>> out;
  for (GameObject* go : GameObject::FindGameObjectsWithTag(tag)) out.emplace_back(go);
  return out;
}
}  // namespace

void SpawnController::generateSpawn() {
  elevatorSpawnPoints = Tagged("ElevatorSpawn");
  exitSpawnPoints = Tagged("ElevatorExit");
  player = GameObject::FindWithTag(Tags::Player);
  // A run still waiting from the previous call would otherwise add its exits on top of the new
  // ones.
  StopCoroutine("SpawnExitElevators");
  for (auto& e : made)
    if (GameObject* go = e.Get()) engine::Destroy(go);
  made.clear();
  GameObject* p = player.Get();
  auto* pc = p ? p->GetComponent<PlayerController>() : nullptr;
  if (pc && pc->hasFlashlight) {
    if (elevatorSpawnPoints.empty()) {
      // Without an arrival point the level's own spawn stays and no arrival elevator comes.
      engine::Log::Error("SpawnController: no 'ElevatorSpawn' point in the level; the player arrives at the 'Spawner'");
    } else {
      if (!prologueSpawn.Get()) prologueSpawn = GameObject::FindWithTag("Spawner");
      if (GameObject* spawner = prologueSpawn.Get()) spawner->SetActive(false);
      else engine::Log::Warning("SpawnController: no object tagged 'Spawner'");
      GameObject* at = elevatorSpawnPoints[engine::Random::Range(0, static_cast<int>(elevatorSpawnPoints.size()))].Get();
      if (spawnElevator.empty()) engine::Log::Error("SpawnController: spawnElevator is not set");
      else if (GameObject* e = engine::Instantiate(spawnElevator, at->transform().position(), engine::Quat::Identity()))
        made.emplace_back(e);
    }
  }
  StartCoroutine(SpawnExitElevators(), "SpawnExitElevators");
}

engine::Task SpawnController::SpawnExitElevators() {
  co_await engine::Wait(kExitDelay);
  GameObject* p = player.Get();
  // Measured after the wait, so it is where the player stands now, not where he arrived. Without a
  // player the controller's own position serves.
  engine::Vec3 from = p ? p->transform().position() : transform().position();
  // Squared distances order the points just as true ones would. The raw pointers are used up
  // before the coroutine could wait again.
  std::vector<std::pair<float, GameObject*>> points;
  for (auto& ref : exitSpawnPoints)
    if (GameObject* go = ref.Get()) points.emplace_back((go->transform().position() - from).SqrLength(), go);
  // Nearest first with equals in the order found, then turned round: farthest first, later finds first.
  std::stable_sort(points.begin(), points.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  // Squared distances A 9, B 25, C 25, D 4 sort to D, A, B, C and turn round to C, B, A, D, so the
  // exits go to C, B and A.
  std::reverse(points.begin(), points.end());
  if (exitElevator.empty()) {
    engine::Log::Error("SpawnController: exitElevator is not set");
    co_return;
  }
  // With fewer points than exits, each point gets one and the loop ends early.
  for (size_t i = 0; i < points.size() && i < static_cast<size_t>(kExitElevators); ++i)
    if (GameObject* e = engine::Instantiate(exitElevator, points[i].second->transform().position(), engine::Quat::Identity()))
      made.emplace_back(e);
}
