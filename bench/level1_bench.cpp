// One headless frame of "Level 1" with the player walking. Goal: at most 0.1 ms on one core.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/audio/synth/synthesized_clips.h"
#include "engine/files/data_folders.h"
#include "engine/input/input.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/world.h"
#include "engine/store/store_reset.h"

namespace {

void BM_Level1Walking(benchmark::State& state) {
  auto data = std::filesystem::temp_directory_path() / "murk-level1-bench";
  engine::StoreReset(data);
  engine::World::Get().Reset();
  // As a headless run does: the clips' names and lengths, so the sources time their sounds.
  engine::SynthesizedClips::RegisterAll({.samples = false, .diskCache = false});
  if (!engine::SceneManager::LoadScene("Level 1")) {
    state.SkipWithError("Level 1 did not load");
    return;
  }
  for (int i = 0; i < 120; ++i) engine::World::Get().Frame(1 / 60.f);  // past the title curtain
  engine::Input::SetAxis("Vertical", 1);
  int frame = 0;
  for (auto _ : state) {
    // Turn now and then so the walk goes on along the rooms instead of pressing into one wall.
    engine::Input::SetAxis("Mouse X", (++frame / 120) % 2 ? 0.5f : 0.f);
    engine::World::Get().Frame(1 / 60.f);
  }
  engine::Input::SetAxis("Vertical", 0);
  engine::Input::SetAxis("Mouse X", 0);
  engine::World::Get().Reset();
  std::filesystem::remove_all(data);
}
BENCHMARK(BM_Level1Walking)->Unit(benchmark::kMicrosecond);

}  // namespace
