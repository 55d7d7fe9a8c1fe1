// Frames per second of "The PoolRooms" in the real window host at 1280 x 720 with water on screen:
// the player stands at the cistern's kerb with three valves turned, the rippled sheet below him and
// the caustics on the cistern's tiles, and looks slowly from side to side across it; a second run
// looks over a shallow pool of the first hall. Goal: at least 60 fps at Medium under Mesa's software
// renderer (run under xvfb-run with LIBGL_ALWAYS_SOFTWARE=1).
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
#include "levels/pool_rooms_puzzle.h"

namespace {

struct View {
  engine::Vec3 at;
  float yaw;
};
constexpr View kViews[] = {{{34.5f, 1.05f, 26.5f}, 45}, {{7, 1.05f, 6.5f}, 60}};

void BM_PoolRoomsWaterFps(benchmark::State& state) {
  auto data = std::filesystem::temp_directory_path() / "murk-poolrooms-fps-bench";
  engine::StoreReset(data);
  engine::World::Get().Reset();
  const View& view = kViews[state.range(1)];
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
    if (!engine::SceneManager::LoadScene("The PoolRooms")) {
      state.SkipWithError("The PoolRooms did not load");
      return;
    }
    auto frame = [&] {
      host.PumpEvents();
      host.DrawFrame(1 / 60.f);
      host.Present();
    };
    for (int i = 1; i <= 3; ++i)
      if (engine::GameObject* v = engine::GameObject::Find("Valve" + std::to_string(i)))
        v->GetComponent<PoolRoomsPuzzle>()->SpinValve();
    engine::GameObject* player = engine::GameObject::FindWithTag("Player");
    for (int i = 0; i < 240; ++i) frame();  // the curtain lifts and the sheet pours up to the water
    player->transform().SetPositionAndRotation(view.at, engine::Quat::Euler(0, view.yaw, 0));
    engine::Input::SetAxis("Mouse Y", -0.3f);  // look down at the water
    for (int i = 0; i < 20; ++i) frame();
    engine::Input::SetAxis("Mouse Y", 0);
    int n = 0;
    for (auto _ : state) {
      engine::Input::SetAxis("Mouse X", (++n / 90) % 2 ? 0.3f : -0.3f);
      frame();
    }
    glFinish();
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["drawCalls"] = host.renderer().stats().drawCalls;
    engine::Input::SetAxis("Mouse X", 0);
    engine::World::Get().Reset();
  }
  engine::QualitySettings::Reset();
  std::filesystem::remove_all(data);
}
BENCHMARK(BM_PoolRoomsWaterFps)
    ->ArgNames({"quality", "view"})
    ->ArgsProduct({{1}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(4);

}  // namespace
