/*
 * Awake sorts the level's marked places into two lists, and SpawnPills and SpawnPictures then draw
 * from them at random without putting anything back. The lists are therefore used up, and a second
 * call goes on with what the first one left. Awake has to run before either method, as it collects
 * the places.
 */
#include "levels/items_spawner.h"

#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/scene/reflection_codecs.h"
#include "engine/scene/scene_file.h"
#include "engine/scene/world.h"

MURK_REGISTER(ItemSpawnPlace)
MURK_REGISTER(ItemsSpawner)

namespace {
void PlaceAt(const engine::TemplateRef& templ, ItemSpawnPlace* place) {
  engine::Transform& t = place->transform();
  engine::Instantiate(templ, t.position(), t.rotation(), &t);
}
}  // namespace

void ItemsSpawner::Awake() {
  for (ItemSpawnPlace* place : engine::FindObjectsOfType<ItemSpawnPlace>()) {
    // A place with both flags set counts as a picture place; one with neither is left out.
    if (place->m_paperSpawnPoint) m_picturesSpawnPoints.emplace_back(place);
    else if (place->m_eyePillsSpawnPoint) m_eyePillsSpawnPoints.emplace_back(place);
  }
}

void ItemsSpawner::SpawnPills() {
  if (m_eyePillsTemplate.empty()) {
    engine::Log::Error("ItemsSpawner: m_eyePillsTemplate is not set");
    return;
  }
  for (int i = 0; i < m_maxPillsCount && !m_eyePillsSpawnPoints.empty(); ++i) {
    r_point = engine::Random::Range(0, static_cast<int>(m_eyePillsSpawnPoints.size()));
    // A place that no longer exists is skipped but still takes a turn, so fewer pills may appear
    // than asked for.
    if (ItemSpawnPlace* place = m_eyePillsSpawnPoints[r_point].Get()) PlaceAt(m_eyePillsTemplate, place);
    m_eyePillsSpawnPoints.erase(m_eyePillsSpawnPoints.begin() + r_point);
  }
}

void ItemsSpawner::SpawnPictures(int maxPictCount) {
  int placed = 0;
  for (int i = 0; i < maxPictCount; ++i) {
    // Fewer places or pictures than asked for: as many as there are.
    if (m_picturesSpawnPoints.empty() || m_picturesTemplates.empty()) {
      // With 5 asked for, 3 live places and enough pictures, three passes succeed and the fourth
      // stops here with 3 of 5.
      engine::Log::Warning("ItemsSpawner: {} of {} pictures placed; the level has no more {}", placed, maxPictCount,
                           m_picturesSpawnPoints.empty() ? "places" : "pictures");
      return;
    }
    r_point = engine::Random::Range(0, static_cast<int>(m_picturesSpawnPoints.size()));
    r_pictPref = engine::Random::Range(0, static_cast<int>(m_picturesTemplates.size()));
    if (ItemSpawnPlace* place = m_picturesSpawnPoints[r_point].Get()) {
      PlaceAt(m_picturesTemplates[r_pictPref], place);
      ++placed;
    }
    m_picturesSpawnPoints.erase(m_picturesSpawnPoints.begin() + r_point);
    // Removing the template as well keeps this entry from being drawn again, in later calls too.
    m_picturesTemplates.erase(m_picturesTemplates.begin() + r_pictPref);
  }
}
