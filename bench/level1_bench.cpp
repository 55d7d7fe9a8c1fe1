// One headless frame of "Level 1" with the player walking. Goal: at most 0.1 ms on one core.
#include <benchmark/benchmark.h>

#include "bench/level1_session.h"

namespace {

void BM_Level1Walking(benchmark::State& state) {
  Level1Session level(state, "level1-bench");
  if (!level.loaded()) return;
  Level1Session::WalkWhileMeasuring(state);
}
BENCHMARK(BM_Level1Walking)->Unit(benchmark::kMicrosecond);

}  // namespace
