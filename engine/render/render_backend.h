#pragma once
// What one drawn frame holds, and the device that draws it. The window step implements RenderBackend
// with OpenGL; headless runs use the null backend, which keeps the last frame's counts.
// The user interface is drawn separately.
#include <cstdint>
#include <vector>

#include "engine/render/geometry.h"
#include "engine/render/material.h"

namespace engine {

class Camera;
class Light;
class Renderer;
class TextMesh;
class SpriteRenderer;
class PostProcessVolume;
class CellVisibility;
struct LevelGeometry;

struct CameraView {
  Camera* camera = nullptr;
  Mat4 view, projection;
  FrustumPlanes frustum;
  std::vector<Renderer*> visible;        // renderers this camera draws, culled by mask, frustum and walls
  // The rooms of the frame's level this camera can see into; no cells (or no rooms) rules nothing out.
  const CellVisibility* cells = nullptr;
  std::vector<uint8_t> seenRooms;
  std::vector<MaterialRef> imageEffects;  // blits of its image effects, in order
};

struct RenderFrame {
  int64_t frame = 0;
  std::vector<CameraView> cameras;  // in draw order
  std::vector<Light*> lights;
  std::vector<Renderer*> renderers;  // every enabled renderer
  std::vector<TextMesh*> texts;
  std::vector<SpriteRenderer*> sprites;
  PostProcessVolume* volume = nullptr;  // the one in force, or null
  std::vector<const LevelGeometry*> geometry;  // of the loaded scenes
};

class RenderBackend {
 public:
  virtual ~RenderBackend() = default;
  // Pointers are valid only during the call.
  virtual void Render(const RenderFrame& frame) = 0;
};

class NullRenderBackend : public RenderBackend {
 public:
  void Render(const RenderFrame& frame) override;
  int64_t framesDrawn = 0;
  size_t lastCameraCount = 0, lastVisibleCount = 0, lastLightCount = 0;
};

}  // namespace engine
