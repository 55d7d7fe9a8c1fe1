/*
 * Start launches a coroutine that waits once and then runs FillMarkers for one tag after the
 * other. FillMarkers walks the entries in list order for each marker, so an earlier entry takes
 * precedence over a later one.
 */
#include "levels/item_spawner1.h"

#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/scene/reflection_codecs.h"
#include "engine/scene/scene_file.h"

MURK_DEFINE_TYPE(ItemSpawner1::ItemSpawnInfo)
MURK_REGISTER(ItemSpawner1)

void ItemSpawner1::Start() { StartCoroutine(SpawnItemDelay(), "SpawnItemDelay"); }

engine::Task ItemSpawner1::SpawnItemDelay() {
  co_await engine::Wait(kDelay);
  FillMarkers("SpawnSmallItem");
  FillMarkers("SpawnBigItem");
}

void ItemSpawner1::FillMarkers(const std::string& tag) {
  for (engine::GameObject* marker : engine::GameObject::FindGameObjectsWithTag(tag)) {
    for (const ItemSpawnInfo& info : itemsToSpawn) {
      if (info.spawnLocationTag != tag) continue;
      // Each matching entry gets its own draw: with two entries at 50 percent, the second is used
      // for about a quarter of the markers.
      if (engine::Random::Range(0.f, 100.f) > info.spawnChance) continue;
      if (info.itemTemplate.empty()) {
        engine::Log::Error("ItemSpawner1: an entry for '{}' has no template", tag);
        break;
      }
      engine::Instantiate(info.itemTemplate, marker->transform().position(), engine::Quat::Identity(), &marker->transform());
      break;
    }
  }
}
