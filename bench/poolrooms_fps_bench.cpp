// Frames per second of "The PoolRooms" in the real window host at 1280 x 720 with water on screen:
// the player stands at the cistern's kerb with three valves turned, the rippled sheet below him and
// the caustics on the cistern's tiles, and looks slowly from side to side across it; a second run
// looks over a shallow pool of the first hall. Goal: at least 60 fps at Medium under Mesa's software
// renderer (run under xvfb-run with LIBGL_ALWAYS_SOFTWARE=1).
#include <benchmark/benchmark.h>

#include <string>

#include "bench/window_session.h"
#include "engine/input/input.h"
#include "levels/pool_rooms_puzzle.h"

namespace {

struct View {
  engine::Vec3 at;
  float yaw;
};
constexpr View kViews[] = {{{34.5f, 1.05f, 26.5f}, 45}, {{7, 1.05f, 6.5f}, 60}};

void BM_PoolRoomsWaterFps(benchmark::State& state) {
  const View& view = kViews[state.range(1)];
  WindowSession session(state, "The PoolRooms", static_cast<int>(state.range(0)));
  if (!session.ready()) return;
  for (int i = 1; i <= 3; ++i)
    if (engine::GameObject* v = engine::GameObject::Find("Valve" + std::to_string(i)))
      v->GetComponent<PoolRoomsPuzzle>()->SpinValve();
  session.Frames(240);  // the curtain lifts and the sheet pours up to the water
  engine::GameObject* player = engine::GameObject::FindWithTag("Player");
  player->transform().SetPositionAndRotation(view.at, engine::Quat::Euler(0, view.yaw, 0));
  engine::Input::SetAxis("Mouse Y", -0.3f);  // look down at the water
  session.Frames(20);
  engine::Input::SetAxis("Mouse Y", 0);
  int n = 0;
  session.StartTiming();
  for (auto _ : state) {
    engine::Input::SetAxis("Mouse X", (++n / 90) % 2 ? 0.3f : -0.3f);
    session.Frame();
  }
  session.ReportFrames(state);
}
BENCHMARK(BM_PoolRoomsWaterFps)
    ->ArgNames({"quality", "view"})
    ->ArgsProduct({{1}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(4);

}  // namespace
