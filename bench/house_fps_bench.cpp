// Frames per second of the family house ("Underhalls_HOUSE") in the real window host at 1280 x 720,
// one run per quality level (Low 0, Medium 1, High 2): the World's frame, the house drawn by the GL
// renderer, the HUD, the tutorial's windows and the swap, with the father turning and walking
// through the living room. Goal: at least 60 fps at Medium under Mesa's software renderer (run
// under xvfb-run with LIBGL_ALWAYS_SOFTWARE=1).
#include <benchmark/benchmark.h>

#include "bench/window_session.h"
#include "engine/input/input.h"

namespace {

void BM_HouseWindowFps(benchmark::State& state) {
  WindowSession session(state, "Underhalls_HOUSE", static_cast<int>(state.range(0)));
  if (!session.ready()) return;
  session.Frames(60);  // every shader and texture made
  // The tutorial wants a look round before it lets him walk.
  engine::Input::SetAxis("Mouse X", 3);
  session.Frames(30);
  engine::Input::SetAxis("Vertical", 1);
  int n = 0;
  session.StartTiming();
  for (auto _ : state) {
    // Half a turn each way and on, so he sweeps the room and stays inside it.
    engine::Input::SetAxis("Mouse X", (++n / 90) % 2 ? 2.f : -2.f);
    session.Frame();
  }
  session.ReportFrames(state);
}
// The same 300 frames at every speed, so each run sees the same views.
BENCHMARK(BM_HouseWindowFps)->ArgName("quality")->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(300);

}  // namespace
