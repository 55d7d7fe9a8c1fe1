// One headless frame of "Level 1" with 40 monsters awake across it and the player walking: 30
// hunters and 10 stalkers. Goal: at most 0.5 ms on one core.
//
// The hunter kinds come from their templates; while a kind's template is not in the content yet,
// a stalker stands in for it, and the "hunters" and "stalkers" counters say what was measured.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/base/random.h"
#include "engine/files/data_folders.h"
#include "engine/input/input.h"
#include "engine/navigation/navigation.h"
#include "engine/scene/scene_file.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/world.h"
#include "engine/store/store_reset.h"
#include "enemies/enemy.h"
#include "enemies/new_enemy_ai.h"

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

void BM_Level1Monsters(benchmark::State& state) {
  auto data = std::filesystem::temp_directory_path() / "murk-level1-monsters-bench";
  engine::StoreReset(data);
  engine::World::Get().Reset();
  engine::Random::InitState(11);
  if (!engine::SceneManager::LoadScene("Level 1")) {
    state.SkipWithError("Level 1 did not load");
    return;
  }
  for (int i = 0; i < 120; ++i) engine::World::Get().Frame(1 / 60.f);  // past the title curtain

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
      return;
    }
    (hunter ? hunters : stalkers) += 1;
  }
  for (int i = 0; i < 30; ++i) engine::World::Get().Frame(1 / 60.f);  // every monster has begun

  engine::Input::SetAxis("Vertical", 1);
  int frame = 0;
  for (auto _ : state) {
    // Turn now and then so the walk goes on along the rooms instead of pressing into one wall.
    engine::Input::SetAxis("Mouse X", (++frame / 120) % 2 ? 0.5f : 0.f);
    engine::World::Get().Frame(1 / 60.f);
  }
  state.counters["hunters"] = hunters;
  state.counters["stalkers"] = stalkers;
  engine::Input::SetAxis("Vertical", 0);
  engine::Input::SetAxis("Mouse X", 0);
  engine::World::Get().Reset();
  std::filesystem::remove_all(data);
}
BENCHMARK(BM_Level1Monsters)->Unit(benchmark::kMicrosecond);

}  // namespace
