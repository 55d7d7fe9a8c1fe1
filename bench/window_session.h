#pragma once
// A level in the real window host at 1280 x 720 for the frame-rate benchmarks: a fresh data folder,
// the window without vertical sync, the quality level (stored as the player's choice) and the
// scene loaded. Frame() pumps events, draws and presents one 1/60 s frame. Gone (world reset, quality back, folder removed) with it.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "bench/cpu_time.h"
#include "engine/input/input.h"
#include "engine/render/quality_settings.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/world.h"
#include "engine/store/preference_store.h"
#include "engine/store/store_reset.h"
#include "engine/window/game_host.h"

class WindowSession {
 public:
  WindowSession(benchmark::State& state, const std::string& scene, int quality)
      : data_(std::filesystem::temp_directory_path() / ("murk-window-bench-" + scene)) {
    engine::StoreReset(data_);
    engine::World::Get().Reset();
    host_.emplace();
    engine::WindowSettings window;
    window.width = 1280;
    window.height = 720;
    std::string error;
    if (!host_->Open(window, error)) {
      state.SkipWithError(error.c_str());
      return;
    }
    host_->window().SetVSync(0);
    // Stored as a player's choice, so the level's quality controller and the objects shown only
    // at High follow it; the renderer gets it at once.
    engine::PreferenceStore::SetString("GraphicsQuality", engine::QualitySettings::names()[static_cast<size_t>(std::clamp(quality, 0, 2))]);
    engine::QualitySettings::SetQualityLevel(quality);
    if (!engine::SceneManager::LoadScene(scene)) {
      state.SkipWithError((scene + " did not load").c_str());
      return;
    }
    ready_ = true;
  }
  ~WindowSession() {
    engine::World::Get().Reset();
    host_.reset();
    engine::QualitySettings::Reset();
    std::filesystem::remove_all(data_);
  }
  bool ready() const { return ready_; }
  engine::GameHost& host() { return *host_; }
  void Frame() {
    host_->PumpEvents();
    host_->DrawFrame(1 / 60.f);
    host_->Present();
    drawCalls_ += host_->renderer().stats().drawCalls;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  // Around the timed loop: StartTiming just before it; ReportFrames after it waits for the last
  // frame, reports the processor time per frame (all threads, the rasteriser's included: steadier
  // than wall time on a shared machine), the frame rate and the draw calls a frame, and lets the
  // walking and looking axes go.
  void StartTiming() {
    cpuStart_ = ProcessCpuSeconds();
    drawCalls_ = 0;
  }
  void ReportFrames(benchmark::State& state) {
    glFinish();
    double frames = static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
    state.counters["cpu_ms_per_frame"] = (ProcessCpuSeconds() - cpuStart_) * 1000.0 / frames;
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["drawCalls"] = static_cast<double>(drawCalls_) / frames;
    for (const char* axis : {"Vertical", "Horizontal", "Mouse X", "Mouse Y"}) engine::Input::SetAxis(axis, 0);
  }

 private:
  std::filesystem::path data_;
  std::optional<engine::GameHost> host_;
  bool ready_ = false;
  double cpuStart_ = 0;
  int64_t drawCalls_ = 0;
};
