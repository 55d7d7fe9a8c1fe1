// Frames per second of the main menu "MENU" in the real window host at 1280 x 720, one run per
// quality level (Low 0, Medium 1, High 2, stored as the player's choice): the moving corridor behind
// the menu, its panels and the swap. Goal: at least 60 fps at Medium under Mesa's software renderer
// (run under xvfb-run with LIBGL_ALWAYS_SOFTWARE=1).
#include <benchmark/benchmark.h>

#include "bench/window_session.h"

namespace {

void BM_MenuWindowFps(benchmark::State& state) {
  WindowSession session(state, "MENU", static_cast<int>(state.range(0)));
  if (!session.ready()) return;
  session.Frames(120);  // past the fade-in; every shader, texture and text made
  session.StartTiming();
  for (auto _ : state) session.Frame();
  session.ReportFrames(state);
}
BENCHMARK(BM_MenuWindowFps)->ArgName("quality")->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(4);

}  // namespace
