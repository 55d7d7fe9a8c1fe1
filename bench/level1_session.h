#pragma once
// A headless session of a level ("Level 1" unless named) for the benchmarks: a fresh data folder, the clips' names and
// lengths registered as a headless run has them, the level loaded and played past its title
// curtain. Gone (world reset, folder removed) with the session.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "engine/audio/synth/synthesized_clips.h"
#include "engine/base/random.h"
#include "engine/input/input.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/world.h"
#include "engine/store/store_reset.h"

class Level1Session {
 public:
  Level1Session(benchmark::State& state, const std::string& name, const std::string& scene = "Level 1")
      : data_(std::filesystem::temp_directory_path() / ("murk-" + name)) {
    engine::StoreReset(data_);
    engine::World::Get().Reset();
    engine::Random::InitState(11);
    engine::SynthesizedClips::RegisterAll({.samples = false, .diskCache = false});
    loaded_ = engine::SceneManager::LoadScene(scene);
    if (!loaded_) {
      state.SkipWithError((scene + " did not load").c_str());
      return;
    }
    Frames(120);  // past the title curtain
  }
  ~Level1Session() {
    engine::Input::SetAxis("Vertical", 0);
    engine::Input::SetAxis("Mouse X", 0);
    engine::World::Get().Reset();
    std::filesystem::remove_all(data_);
  }
  bool loaded() const { return loaded_; }

  static void Frames(int n) {
    for (int i = 0; i < n; ++i) engine::World::Get().Frame(1 / 60.f);
  }
  // The measured frames, the player walking; he turns now and then so the walk goes on along the
  // rooms instead of pressing into one wall.
  static void WalkWhileMeasuring(benchmark::State& state) {
    engine::Input::SetAxis("Vertical", 1);
    int frame = 0;
    for (auto _ : state) {
      engine::Input::SetAxis("Mouse X", (++frame / 120) % 2 ? 0.5f : 0.f);
      engine::World::Get().Frame(1 / 60.f);
    }
  }

 private:
  std::filesystem::path data_;
  bool loaded_ = false;
};
