/*
 * Start tries random points in a sphere, asks navigation for a walkable spot near each and rejects
 * spots too close to a wall; what passes goes into spawnPoints, whose size decides when to stop.
 * The item comes from a weighted draw: the member ChooseItemToSpawn picks a number below the
 * weight sum, and the free function of that name turns it into a list entry.
 */
#include "levels/item_spawner.h"

#include <cmath>

#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/navigation/navigation.h"
#include "engine/physics/physics.h"
#include "engine/scene/reflection_codecs.h"
#include "engine/scene/scene_file.h"

MURK_DEFINE_TYPE(SpawnableItem)
MURK_REGISTER(ItemSpawner)

using engine::Vec3;

namespace {
// The clearance rays run a hand above the found floor point, so the floor's own edge never counts.
constexpr float kRayLift = 0.1f;

int WeightSum(const std::vector<SpawnableItem>& items) {
  long sum = 0;
  for (const SpawnableItem& i : items) sum += i.SpawnChance;
  // Capped at 2^30 so that the total fits an int; a negative total comes back as 0, which callers
  // treat as nothing to draw.
  return sum > 0 ? static_cast<int>(std::min<long>(sum, 1 << 30)) : 0;
}
}  // namespace

const SpawnableItem* ChooseItemToSpawn(const std::vector<SpawnableItem>& items, int r) {
  if (WeightSum(items) <= 0) return nullptr;
  // With weights 20, 30, 50 and r = 45, the first entry fails and leaves r = 25, then 30 > 25
  // picks the second. An r of 100 would run off the end and give null.
  for (const SpawnableItem& item : items) {
    if (item.SpawnChance > r) return &item;
    r -= item.SpawnChance;
  }
  return nullptr;
}

void NormalizeSpawnChances(std::vector<SpawnableItem>& items) {
  long sum = 0;
  for (const SpawnableItem& i : items) sum += i.SpawnChance;
  if (sum <= 0 || sum == 100) return;
  // Rounding is done per entry, so the new sum can miss 100: weights 1, 1, 1 become 33 each, 99 in
  // total.
  for (SpawnableItem& i : items)
    i.SpawnChance = static_cast<int>(std::nearbyint(100.0 / static_cast<double>(sum) * i.SpawnChance));
}

const SpawnableItem* ItemSpawner::ChooseItemToSpawn() {
  int sum = WeightSum(Items);
  if (sum <= 0) {
    if (!warnedNoWeights_) engine::Log::Error("ItemSpawner: the item weights add up to nothing; no item is made");
    warnedNoWeights_ = true;
    return nullptr;
  }
  // The leading :: is needed, since the member of the same name hides the free function.
  return ::ChooseItemToSpawn(Items, engine::Random::Range(0, sum));
}

bool ItemSpawner::ClearOfWalls(Vec3 at) const {
  Vec3 from = at + Vec3{0, kRayLift, 0};
  for (Vec3 d : {Vec3{0, 0, 1}, Vec3{0, 0, -1}, Vec3{-1, 0, 0}, Vec3{1, 0, 0}})
    if (engine::Physics::Raycast(from, d, nullptr, SameAreaRadius, WallLayer.value, engine::QueryTriggerInteraction::Ignore))
      return false;
  return true;
}

void ItemSpawner::Start() {
  Vec3 centre = transform().position();
  int attempts = 0;
  while (static_cast<int>(spawnPoints.size()) < TotalItemsToSpawn && attempts < kMaxAttempts) {
    ++attempts;
    Vec3 tried = centre + engine::Random::InsideUnitSphere() * SpawnRadius;
    std::optional<Vec3> found = engine::Navigation::SamplePosition(tried, SpawnRadius);
    if (!found || !ClearOfWalls(*found)) continue;
    spawnPoints.push_back(*found);
    const SpawnableItem* item = ChooseItemToSpawn();
    // Without an item the point still counts, so the loop can end even when the weights add up to
    // nothing.
    if (item) engine::Instantiate(item->Item, *found, engine::Quat::Identity());
    if (engine::Random::Value() < static_cast<float>(SameAreaSpawnChance) / 100.f) {
      Vec3 near = *found + Vec3{engine::Random::Range(-SameAreaRadius, SameAreaRadius), 0,
                                engine::Random::Range(-SameAreaRadius, SameAreaRadius)};
      if (engine::Physics::CheckSphere(near, SameAreaRadius, WallLayer.value, engine::QueryTriggerInteraction::Ignore))
        continue;
      spawnPoints.push_back(near);
      if (item) engine::Instantiate(item->Item, near, engine::Quat::Identity());
    }
  }
  if (attempts >= kMaxAttempts)
    engine::Log::Error("ItemSpawner: not every item could be placed after {} attempts; look at the walkable surface and WallLayer",
                       kMaxAttempts);
  engine::Log::Message("Spawned {} items.", spawnPoints.size());
}
