#pragma once
// A level in the real window host at 1280 x 720 for the frame-rate benchmarks: a fresh data folder,
// the window without vertical sync, the quality level (stored as the player's choice) and the
// scene loaded. Frame() pumps events, draws and presents one 1/60 s frame. Gone (world reset, quality back, folder removed) with it.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>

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
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }

 private:
  std::filesystem::path data_;
  std::optional<engine::GameHost> host_;
  bool ready_ = false;
};
