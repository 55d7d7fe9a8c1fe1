// Frames per second of "Level 1" in the real window host at 1280 x 720, one run per quality level
// (Low 0, Medium 1, High 2): the World's frame, the world drawn by the GL renderer, the HUD and the
// swap, with the player walking and turning. Goal: at least 60 fps under Mesa's software renderer
// (run under xvfb-run with LIBGL_ALWAYS_SOFTWARE=1).
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <filesystem>
#include <string>

#include "engine/input/input.h"
#include "engine/render/quality_settings.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/world.h"
#include "engine/store/store_reset.h"
#include "engine/window/game_host.h"

namespace {

void BM_Level1WindowFps(benchmark::State& state) {
  auto data = std::filesystem::temp_directory_path() / "murk-level1-fps-bench";
  engine::StoreReset(data);
  engine::World::Get().Reset();
  std::string error;
  {
    engine::GameHost host;
    engine::WindowSettings window;
    window.width = 1280;
    window.height = 720;
    if (!host.Open(window, error)) {
      state.SkipWithError(error.c_str());
      return;
    }
    host.window().SetVSync(0);
    engine::QualitySettings::SetQualityLevel(static_cast<int>(state.range(0)));
    if (!engine::SceneManager::LoadScene("Level 1")) {
      state.SkipWithError("Level 1 did not load");
      return;
    }
    auto frame = [&] {
      host.PumpEvents();
      host.DrawFrame(1 / 60.f);
      host.Present();
    };
    for (int i = 0; i < 120; ++i) frame();  // past the title curtain; every shader and texture made
    engine::Input::SetAxis("Vertical", 1);
    int n = 0;
    for (auto _ : state) {
      engine::Input::SetAxis("Mouse X", (++n / 120) % 2 ? 0.5f : 0.f);
      frame();
    }
    glFinish();
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["drawCalls"] = host.renderer().stats().drawCalls;
    engine::Input::SetAxis("Vertical", 0);
    engine::Input::SetAxis("Mouse X", 0);
    engine::World::Get().Reset();
  }
  engine::QualitySettings::Reset();
  std::filesystem::remove_all(data);
}
BENCHMARK(BM_Level1WindowFps)->ArgName("quality")->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(4);

}  // namespace
