// Renderer: frames of a 60 m office floor at 1280 x 720, drawn offscreen (llvmpipe under Xvfb or the
// offscreen driver), one run per quality level (Low 0, Medium 1, High 2) with every effect of the
// floor's volume on, as far as the level draws them. Goal: at least 60 fps at High on four cores
// and at Low on one. MURK_RENDER_SCREENSHOT=prefix writes the first timed frame of each run to
// prefix-Low.png, prefix-Medium.png and prefix-High.png.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>

#include <nlohmann/json.hpp>

#include "bench/cpu_time.h"
#include "engine/render/camera.h"
#include "engine/render/gl/gl_renderer.h"
#include "engine/render/gl/offscreen_context.h"
#include "engine/render/gl/png_writer.h"
#include "engine/render/light.h"
#include "engine/render/post_process_volume.h"
#include "engine/render/quality_settings.h"
#include "engine/render/render_system.h"
#include "engine/render/renderer.h"
#include "engine/scene/level_geometry.h"

namespace {

using namespace engine;

constexpr int kSide = 60;  // metres, one grid cell a metre

// Rooms of 7 m with 1 m walls; each inner wall has a 2 m doorway, a few are missing altogether so
// some rooms open into halls, and pillars stand in the halls.
nlohmann::json OfficeFloor(uint32_t seed) {
  std::mt19937 rng(seed);
  std::vector<std::string> map(kSide, std::string(kSide, '.'));
  for (int i = 0; i < kSide; ++i) map[0][i] = map[kSide - 1][i] = map[i][0] = map[i][kSide - 1] = '#';
  for (int line = 8; line < kSide - 1; line += 8)
    for (int seg = 0; seg + 8 <= kSide; seg += 8) {
      bool open = rng() % 5 == 0;
      int door = seg + 2 + static_cast<int>(rng() % 4);
      for (int k = seg; k <= seg + 8 && k < kSide; ++k) {
        bool gap = open ? (k > seg && k < seg + 8) : (k == door || k == door + 1);
        if (gap) continue;
        map[line][k] = '#';
        map[k][line] = '#';
      }
    }
  for (int p = 0; p < 12; ++p) map[4 + 8 * (rng() % 7)][4 + 8 * (rng() % 7)] = '#';
  return {{"cell", 1}, {"height", 2.8}, {"map", map}};
}

struct OfficeScene {
  std::shared_ptr<LevelGeometry> level = std::make_shared<LevelGeometry>();
  std::vector<Light*> lamps;
  Camera* camera = nullptr;
};

void BuildScene(OfficeScene& s) {
  World::Get().Reset();
  ScreenSize::Set(1280, 720);
  std::vector<std::string> errors;
  CompileLevelGeometry(OfficeFloor(7), *s.level, errors);
  // The floor belongs to the scene, as a loaded level's does, so the frame sees it whole.
  World::Get().ActiveScene()->geometry = s.level;
  MaterialRef panel = MaterialLibrary::Find("light_panel");
  // A fluorescent panel every 4 m over the floor, each with its lamp.
  for (float x = 2.5f; x < kSide; x += 4)
    for (float z = 2.5f; z < kSide; z += 4) {
      GameObject* g = GameObject::Create("Panel");
      g->transform().SetPosition({x, 2.78f, z});
      g->transform().SetLocalScale({1.2f, 0.04f, 0.6f});
      auto* r = g->AddComponent<MeshRenderer>();
      r->mesh = {"Box"};
      r->SetSharedMaterial(panel);
      Light* l = GameObject::Create("Lamp")->AddComponent<Light>();
      l->transform().SetPosition({x, 2.6f, z});
      l->range = 7;
      l->intensity = 1.0f;
      l->color = {1.f, 0.98f, 0.84f, 1};
      s.lamps.push_back(l);
    }
  GameObject* eye = GameObject::Create("Eye");
  eye->tag = "MainCamera";
  s.camera = eye->AddComponent<Camera>();
  s.camera->farClipPlane = 60;
  s.camera->transform().SetPosition({12.5f, 1.6f, 12.5f});
  Light* torch = GameObject::Create("Flashlight")->AddComponent<Light>();
  torch->type = LightType::Spot;
  torch->spotAngle = 50;
  torch->range = 18;
  torch->intensity = 1.2f;
  torch->color = {1.f, 0.97f, 0.9f, 1};
  torch->transform().SetParent(&eye->transform(), false);
  torch->transform().SetLocalPosition({0.2f, -0.2f, 0});
  auto* volume = GameObject::Create("Volume")->AddComponent<PostProcessVolume>();
  volume->colorAdjustments.colorFilter = {0.96f, 1.f, 0.8f, 1};
  volume->colorAdjustments.postExposure = -0.2f;
  volume->colorAdjustments.contrast = 10;
  volume->colorAdjustments.saturation = -15;
  volume->vignette.intensity = 0.4f;
  volume->vignette.smoothness = 0.4f;
  volume->tonemapping.mode = TonemappingMode::ACES;
  volume->lensDistortion.intensity = -0.12f;
  volume->lensDistortion.scale = 1.06f;  // just past the stretched edge
  volume->bloom.intensity = 0.6f;
  volume->bloom.threshold = 1.f;
  volume->chromaticAberration.intensity = 0.15f;
  volume->filmGrain.intensity = 0.25f;
}

void BM_OfficeFloor(benchmark::State& state) {
  int quality = static_cast<int>(state.range(0));
  OffscreenGlContext context;
  std::string error;
  if (!context.Create(error)) return state.SkipWithError(error.c_str());
  {
    GLRenderer renderer;
    if (!renderer.Init(error)) return state.SkipWithError(error.c_str());
    renderer.SetPresentToWindow(false);
    QualitySettings::SetQualityLevel(quality);
    OfficeScene scene;
    BuildScene(scene);
    const char* shot = std::getenv("MURK_RENDER_SCREENSHOT");
    // Textures, level chunks and shaders are made on the first frames; time the frames after.
    {
      RenderFrame f = RenderSystem::Get().BuildFrame();
      for (int i = 0; i < 3; ++i) renderer.Render(f);
    }
    int64_t frame = 0;
    double cpuStart = ProcessCpuSeconds();
    for (auto _ : state) {
      // Turn slowly and let a few tubes stutter, as the flicker components drive them.
      float t = static_cast<float>(frame) / 60.f;
      scene.camera->transform().SetEulerAngles({4, 40 + t * 20, 0});
      for (size_t i = 0; i < scene.lamps.size(); i += 17)
        scene.lamps[i]->intensity = std::sin(t * 23.f + static_cast<float>(i)) > 0.3f ? 1.f : 0.1f;
      renderer.Render(RenderSystem::Get().BuildFrame());
      if (frame == 0 && shot) {
        int w = 0, h = 0;
        std::vector<uint8_t> px = renderer.ReadPixels(w, h);
        WritePng(std::string(shot) + "-" + QualitySettings::names()[static_cast<size_t>(quality)] + ".png", w, h, px);
      }
      ++frame;
    }
    // Make the last frame finish inside the timing, as a swap would.
    int w = 0, h = 0;
    renderer.ReadPixels(w, h);
    // All threads, the rasteriser's included: steadier than wall time on a shared machine.
    state.counters["cpu_ms_per_frame"] = (ProcessCpuSeconds() - cpuStart) * 1000.0 / static_cast<double>(std::max<int64_t>(1, frame));
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["draws"] = renderer.stats().drawCalls;
    state.counters["triangles"] = static_cast<double>(renderer.stats().triangles);
    World::Get().Reset();
    QualitySettings::Reset();
  }
}
// The same 200 frames (the same turn) at every speed.
BENCHMARK(BM_OfficeFloor)->ArgName("quality")->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(200);

}  // namespace
