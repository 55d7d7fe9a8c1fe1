// One headless frame of "Level 1" with 40 monsters awake across it and the player walking: 30
// hunters and 10 stalkers. Goal: at most 0.15 ms on one core; with every lamp flickering, at most 10% more.
//
// The hunter kinds come from their templates; while a kind's template is not in the content yet,
// a stalker stands in for it, and the "hunters" and "stalkers" counters say what was measured.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "atmosphere/light_flickering.h"
#include "bench/level1_session.h"
#include "enemies/enemy.h"
#include "enemies/new_enemy_ai.h"
#include "engine/navigation/navigation.h"
#include "engine/scene/scene_file.h"

namespace {

constexpr const char* kStalker = "templates/enemies/stalker.json";
// The hunter kinds, in turn; add a kind's template path here when it lands.
const std::vector<std::string> kHunterTemplates = {
    "templates/enemies/partygoer.json", "templates/enemies/hound.json", "templates/enemies/duller.json",
    "templates/enemies/skinstealer.json"};
constexpr int kHunters = 30, kStalkers = 10;

bool TemplateExists(const std::string& path) {
  std::vector<engine::LoadError> errors;
  return engine::SceneFile::Template(path, errors) != nullptr;
}

// A walkable point somewhere in the level's floor plan (x 4..64, z 4..76).
engine::Vec3 SomewhereWalkable() {
  for (;;) {
    engine::Vec3 guess{engine::Random::Range(4.f, 64.f), 0, engine::Random::Range(4.f, 76.f)};
    if (auto p = engine::Navigation::SamplePosition(guess, 2)) return *p;
  }
}

// Fills the level up to 30 hunters and 10 stalkers; false (and the benchmark skipped) on failure.
bool PlaceMonsters(benchmark::State& state) {
  std::vector<std::string> kinds;
  for (const std::string& t : kHunterTemplates)
    if (TemplateExists(t)) kinds.push_back(t);
  // The level's own monsters count towards the totals.
  int hunters = static_cast<int>(engine::FindObjectsOfType<NewEnemyAi>().size());
  int stalkers = static_cast<int>(engine::FindObjectsOfType<Enemy>().size());
  const int toPlace = kHunters + kStalkers - hunters - stalkers;
  const int huntersToPlace = kHunters - hunters;
  for (int i = 0; i < toPlace; ++i) {
    const bool hunter = i < huntersToPlace && !kinds.empty();
    const std::string& templ = hunter ? kinds[i % kinds.size()] : std::string(kStalker);
    engine::InstantiateOptions at;
    at.hasPose = true;
    at.position = SomewhereWalkable();
    at.rotation = engine::Quat::Euler({0, engine::Random::Range(0.f, 360.f), 0});
    if (!engine::Instantiate(engine::TemplateRef{templ}, at)) {
      state.SkipWithError(("could not place " + templ).c_str());
      return false;
    }
    (hunter ? hunters : stalkers) += 1;
  }
  state.counters["hunters"] = hunters;
  state.counters["stalkers"] = stalkers;
  return true;
}

void BM_Level1Monsters(benchmark::State& state) {
  Level1Session level(state, "level1-monsters-bench");
  if (!level.loaded() || !PlaceMonsters(state)) return;
  Level1Session::Frames(30);  // every monster has begun
  Level1Session::WalkWhileMeasuring(state);
}
BENCHMARK(BM_Level1Monsters)->Unit(benchmark::kMicrosecond);

// The same with every lamp of the level flickering at once. Goal: at most 10% over the frame above.
void BM_Level1MonstersLampsFlickering(benchmark::State& state) {
  Level1Session level(state, "level1-lamps-bench");
  if (!level.loaded() || !PlaceMonsters(state)) return;
  int lamps = 0;
  for (LightFlickerCycle* lamp : engine::FindObjectsOfType<LightFlickerCycle>()) {
    lamp->randomizeFlickerings = true;  // a listed cycle without loop would end and stand still
    lamp->Flicker();
    ++lamps;
  }
  Level1Session::Frames(30);
  Level1Session::WalkWhileMeasuring(state);
  state.counters["lamps"] = lamps;
}
BENCHMARK(BM_Level1MonstersLampsFlickering)->Unit(benchmark::kMicrosecond);

}  // namespace
