#pragma once
// Keeps the enabled cameras, lights, renderers, texts, sprites and volumes, and after LateUpdate builds the
// frame (culling per camera, running the cameras' image effects) for the backend.
#include <memory>

#include "engine/render/cell_visibility.h"
#include "engine/scene/component_list.h"
#include "engine/scene/engine_system.h"
#include "engine/render/render_backend.h"
#include "engine/scene/world.h"

namespace engine {

class RenderSystem : public System {
 public:
  SystemOrder Order() const override { return SystemOrder::Render; }
  // Registered with the World on first use; lives for the whole run.
  static RenderSystem& Get();

  ComponentList<Camera> cameras;
  ComponentList<Light> lights;
  ComponentList<Renderer> renderers;
  ComponentList<TextMesh> texts;
  ComponentList<SpriteRenderer> sprites;
  ComponentList<PostProcessVolume> volumes;

  RenderBackend& backend() { return *backend_; }
  // The window installs its device here; null goes back to the built-in null backend, which is
  // given no frames at all. Not owned.
  void SetBackend(RenderBackend* b) { backend_ = b ? b : &null_; }

  RenderFrame BuildFrame();
  void AfterLateUpdate() override;
  void OnReset() override;

 private:
  friend RenderSystem& InstallSystem<RenderSystem>();
  RenderSystem() = default;
  // Sight through the level's rooms, made when a level is first drawn.
  std::unique_ptr<CellVisibility> cells_;
  uint64_t cellsOf_ = 0;
  NullRenderBackend null_;
  RenderBackend* backend_ = &null_;
};

}  // namespace engine
