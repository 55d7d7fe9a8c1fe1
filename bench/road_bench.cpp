// The road's hand-overs, headless (range 0) and in the real window host at 1280 x 720 (range 1):
// - a level change from "Level 1" through "LoadingScene" to the next level: from the moment the
//   loading screen begins loading the level (after its phrase, which is four seconds on purpose
//   and not counted) to the new level's first interactive frame; goal 0.5 s, also on one core
//   (taskset -c 0), with the navigation bake cached;
// - the start: the splash scene read, built and its first frame made (goal 1 s from starting the
//   program; the process's own start is measured with `time ./murkhaven --frames 1` besides);
// - the splash's hand-over: from the menu's load beginning to its first interactive frame
//   (goal 0.5 s).
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/audio/synth/synthesized_clips.h"
#include "engine/base/random.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/world.h"
#include "engine/store/store_reset.h"
#include "engine/window/game_host.h"
#include "levels/go_to_level.h"
#include "levels/load_level.h"
#include "play/game_controll.h"

namespace {

using Clock = std::chrono::steady_clock;

// A frame of the headless runner, or of the window host (events, the world, its drawing, the swap).
class Frames {
 public:
  Frames(benchmark::State& state, const char* name)
      : data_(std::filesystem::temp_directory_path() / (std::string("murk-road-bench-") + name)) {
    engine::StoreReset(data_);
    engine::World::Get().Reset();
    engine::Random::InitState(5);
    if (state.range(0) == 0) {
      engine::SynthesizedClips::RegisterAll({.samples = false, .diskCache = false});
      return;
    }
    host_ = std::make_unique<engine::GameHost>();
    engine::WindowSettings window;
    window.width = 1280;
    window.height = 720;
    std::string error;
    if (!host_->Open(window, error)) {
      state.SkipWithError(error.c_str());
      ok_ = false;
      return;
    }
    host_->window().SetVSync(0);
  }
  ~Frames() {
    engine::World::Get().Reset();
    host_.reset();
    std::filesystem::remove_all(data_);
  }
  bool ok() const { return ok_; }
  void Frame() {
    if (!host_) return engine::World::Get().Frame(1 / 60.f);
    host_->PumpEvents();
    host_->DrawFrame(1 / 60.f);
    host_->Present();
  }
  void Run(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  // Frames until the active scene is `scene`, then its first frame; false after `limit` frames.
  bool RunInto(const std::string& scene, int limit = 2000) {
    for (int i = 0; i < limit; ++i) {
      Frame();
      if (engine::SceneManager::ActiveSceneName() == scene) {
        Frame();
        return true;
      }
    }
    return false;
  }

 private:
  std::filesystem::path data_;
  std::unique_ptr<engine::GameHost> host_;
  bool ok_ = true;
};

double Seconds(Clock::time_point from) { return std::chrono::duration<double>(Clock::now() - from).count(); }

void BM_LevelChangeThroughLoadingScene(benchmark::State& state) {
  Frames frames(state, "level-change");
  if (!frames.ok()) return;
  double worst = 0;
  for (auto _ : state) {
    if (!engine::SceneManager::LoadScene("Level 1")) return state.SkipWithError("Level 1 did not load");
    frames.Run(60);
    auto* door = engine::FindObjectOfType<GoToLevel>();
    if (!door || !door->EnterDoor()) return state.SkipWithError("the level door did not open");
    std::string next = door->levelToGo;
    // The phrase's four seconds pass as they are meant to; the clock starts with the load.
    for (int i = 0; i < 600; ++i) {
      frames.Frame();
      auto* screen = engine::FindObjectOfType<LoadLevel>();
      if (screen && screen->Loading()) break;
    }
    Clock::time_point start = Clock::now();
    if (!frames.RunInto(next)) return state.SkipWithError("the next level never became active");
    double s = Seconds(start);
    worst = std::max(worst, s);
    state.SetIterationTime(s);
    // Back to one player and controller for the next round.
    engine::World::Get().Reset();
  }
  state.counters["worst_s"] = worst;
}
BENCHMARK(BM_LevelChangeThroughLoadingScene)->Arg(0)->Arg(1)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_SplashFirstFrame(benchmark::State& state) {
  Frames frames(state, "splash");
  if (!frames.ok()) return;
  for (auto _ : state) {
    engine::World::Get().Reset();
    Clock::time_point start = Clock::now();
    if (!engine::SceneManager::LoadScene("Splash")) return state.SkipWithError("Splash did not load");
    frames.Frame();
    state.SetIterationTime(Seconds(start));
  }
}
BENCHMARK(BM_SplashFirstFrame)->Arg(0)->Arg(1)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_SplashToMenu(benchmark::State& state) {
  Frames frames(state, "splash-to-menu");
  if (!frames.ok()) return;
  for (auto _ : state) {
    engine::World::Get().Reset();
    if (!engine::SceneManager::LoadScene("Splash")) return state.SkipWithError("Splash did not load");
    frames.Run(10);
    // What LoadMenu does once the title has shown for five seconds.
    Clock::time_point start = Clock::now();
    engine::SceneManager::LoadSceneAsync("MENU");
    if (!frames.RunInto("MENU")) return state.SkipWithError("the menu never became active");
    state.SetIterationTime(Seconds(start));
  }
}
BENCHMARK(BM_SplashToMenu)->Arg(0)->Arg(1)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
