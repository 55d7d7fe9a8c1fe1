// Frames per second of "Level 1" in the real window host at 1280 x 720, one run per quality level
// (Low 0, Medium 1, High 2): the World's frame, the world drawn by the GL renderer, the HUD and the
// swap, with the player walking and turning. Goal: at least 60 fps under Mesa's software renderer
// (run under xvfb-run with LIBGL_ALWAYS_SOFTWARE=1).
#include <benchmark/benchmark.h>

#include "bench/window_session.h"
#include "engine/input/input.h"

namespace {

void BM_Level1WindowFps(benchmark::State& state) {
  WindowSession session(state, "Level 1", static_cast<int>(state.range(0)));
  if (!session.ready()) return;
  session.Frames(120);  // past the title curtain; every shader and texture made
  engine::Input::SetAxis("Vertical", 1);
  int n = 0;
  session.StartTiming();
  for (auto _ : state) {
    engine::Input::SetAxis("Mouse X", (++n / 120) % 2 ? 0.5f : 0.f);
    session.Frame();
  }
  session.ReportFrames(state);
}
// The same 300 frames (five seconds of walking) at every speed: a faster run must not walk further,
// up to a wall that hides the level.
BENCHMARK(BM_Level1WindowFps)->ArgName("quality")->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(300);

}  // namespace
