// Frames per second of "Level 1" in the real window host at 1280 x 720, one run per quality level
// (Low 0, Medium 1, High 2): the World's frame, the world drawn by the GL renderer, the HUD and the
// swap, with the player walking and turning. Goal: at least 60 fps under Mesa's software renderer
// (run under xvfb-run with LIBGL_ALWAYS_SOFTWARE=1).
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <algorithm>

#include "bench/cpu_time.h"
#include "bench/window_session.h"
#include "engine/input/input.h"

namespace {

void BM_Level1WindowFps(benchmark::State& state) {
  WindowSession session(state, "Level 1", static_cast<int>(state.range(0)));
  if (!session.ready()) return;
  session.Frames(120);  // past the title curtain; every shader and texture made
  engine::Input::SetAxis("Vertical", 1);
  int n = 0;
  double cpuStart = ProcessCpuSeconds();
  for (auto _ : state) {
    engine::Input::SetAxis("Mouse X", (++n / 120) % 2 ? 0.5f : 0.f);
    session.Frame();
  }
  glFinish();
  state.counters["cpu_ms_per_frame"] =
      (ProcessCpuSeconds() - cpuStart) * 1000.0 / static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["drawCalls"] = session.host().renderer().stats().drawCalls;
  engine::Input::SetAxis("Vertical", 0);
  engine::Input::SetAxis("Mouse X", 0);
}
BENCHMARK(BM_Level1WindowFps)->ArgName("quality")->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(4);

}  // namespace
