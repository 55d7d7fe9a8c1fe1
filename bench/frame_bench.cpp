// One frame of a scene of 2,000 objects, each with a per-frame component, and 500 running
// timed sequences. Goal: at most 50 microseconds a frame on one core.
#include <benchmark/benchmark.h>

#include "engine/scene/reflection_codecs.h"
#include "engine/scene/world.h"
#include "engine/time/time.h"

namespace {

class Drifter : public engine::Component {
  MURK_COMPONENT(Drifter, engine::Component)
 public:
  MURK_FIELD(float, speed) = 1;
  float travelled = 0;
  void Update() override { travelled += speed * engine::Time::deltaTime(); }
};
MURK_DEFINE_TYPE(Drifter)

engine::Task Pulse(float* phase) {
  for (;;) {
    *phase += 1;
    co_await engine::Wait(0.25);
  }
}

void BM_Frame(benchmark::State& state) {
  engine::World& w = engine::World::Get();
  w.Reset();
  std::vector<float> phases(500);
  std::vector<Drifter*> drifters;
  for (int i = 0; i < 2000; ++i) {
    engine::GameObject* go = engine::GameObject::Create("Drifter");
    drifters.push_back(go->AddComponent<Drifter>());
  }
  for (int i = 0; i < 500; ++i) drifters[static_cast<size_t>(i)]->StartCoroutine(Pulse(&phases[static_cast<size_t>(i)]));
  w.Frame(1 / 60.f);
  for (auto _ : state) w.Frame(1 / 60.f);
  benchmark::DoNotOptimize(drifters[0]->travelled);
  state.counters["sequences"] = static_cast<double>(engine::Scheduler().RunningCount());
  w.Reset();
}
BENCHMARK(BM_Frame)->Unit(benchmark::kMicrosecond);

}  // namespace
