/*
 * Activates up to two doors picked at random from the list.
 */
#include "levels/doorspawner.h"

#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/scene/reflection_codecs.h"

MURK_REGISTER(doorspawner)

void doorspawner::spawndoor() {
  std::vector<int> left;
  for (size_t i = 0; i < doorsToSpawn.size(); ++i) left.push_back(static_cast<int>(i));
  if (left.size() < static_cast<size_t>(kDoorsToOpen))
    engine::Log::Error("doorspawner: {} doors to choose from; {} should open", left.size(), kDoorsToOpen);
  for (int n = 0; n < kDoorsToOpen && !left.empty(); ++n) {
    int k = engine::Random::Range(0, static_cast<int>(left.size()));
    if (engine::GameObject* door = doorsToSpawn[left[k]].Get()) door->SetActive(true);
    else engine::Log::Warning("doorspawner: door {} is missing", left[k]);
    // A drawn index leaves the list, so no entry comes up twice: from 0, 1, 2, 3 with k = 1, the
    // next draw is among 0, 2, 3. A missing door still uses up its draw.
    left.erase(left.begin() + k);
  }
}
