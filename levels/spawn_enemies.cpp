/*
 * Adds monsters one at a time while the power budget allows. Start copies the component's setup
 * into a settings value and hands it, with a pointer to enemyPower, to a coroutine that makes one
 * attempt after each interval. An attempt filters the spawn points by distance, shuffles the menu
 * and charges the counter only for a monster that was really made.
 */
#include "levels/spawn_enemies.h"

#include <algorithm>

#include "core/tags.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/scene/reflection_codecs.h"
#include "engine/scene/scene_file.h"

MURK_REGISTER(SpawnEnemies)

using engine::GameObject;

GameObject* TrySpawnEnemy(const EnemySpawnRunSettings& settings, int& power) {
  GameObject* player = GameObject::FindWithTag(Tags::Player);
  if (!player) return nullptr;
  engine::Vec3 at = player->transform().position();
  std::vector<GameObject*> kept;
  for (GameObject* point : GameObject::FindGameObjectsWithTag(Tags::WaypointEnemy))
    if ((point->transform().position() - at).Length() >= settings.minDistance) kept.push_back(point);
  if (kept.empty()) return nullptr;
  // The index relies on Range leaving out its upper bound, as size() itself is past the end.
  GameObject* point = kept[engine::Random::Range(0, static_cast<int>(kept.size()))];
  std::vector<EnemySpawnEntry> menu = settings.menu;
  for (size_t i = 0; i < menu.size(); ++i)
    std::swap(menu[i], menu[engine::Random::Range(0, static_cast<int>(menu.size()))]);
  for (const EnemySpawnEntry& entry : menu) {
    // With a budget of 12 and 4 spent, a 10 is skipped since 14 is over, while another 4 makes 8
    // and fits.
    if (power + entry.power > settings.budget) continue;
    // An empty template would spend power on nothing; the next entry that fits is taken instead.
    if (entry.monster.empty()) {
      engine::Log::Error("{}: {} is not set; no monster of that kind can come", settings.owner, entry.what);
      continue;
    }
    GameObject* monster = engine::Instantiate(entry.monster, point->transform().position(), engine::Quat::Identity());
    if (!monster) continue;
    power += entry.power;
    return monster;
  }
  return nullptr;
}

// Settings come by value because the temporary that Start passes is gone before the first wait
// ends.
engine::Task EnemySpawningRun(EnemySpawnRunSettings settings, int* power) {
  for (;;) {
    co_await engine::Wait(settings.interval);
    GameObject* monster = TrySpawnEnemy(settings, *power);
    if (monster && settings.made) settings.made->emplace_back(monster);
  }
}

// The run keeps this copy, so changing partygoer or maxEnemyPowerParty after Start has no effect
// on it.
EnemySpawnRunSettings SpawnEnemies::Settings() const {
  EnemySpawnRunSettings s;
  s.interval = spawnInterval;
  s.minDistance = minDistanceFromPlayer;
  s.owner = "SpawnEnemies";
  if (partygoer) {
    s.menu = {{partygoerTemplate, 5, "partygoerTemplate"}};
    s.budget = maxEnemyPowerParty;
  } else {
    s.menu = {{houndTemplate, 4, "houndTemplate"}, {skinStealerTemplate, 10, "skinStealerTemplate"}};
    s.budget = maxEnemyPower;
  }
  return s;
}

void SpawnEnemies::Start() {
  StartCoroutine(EnemySpawningRun(Settings(), &enemyPower), partygoer ? "EnemySpawningRunPartygoer" : "EnemySpawningRun");
}
