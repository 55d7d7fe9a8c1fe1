#pragma once
// A camera: projection, clearing, culling mask and draw order. Camera::main() is the first enabled
// camera on an object tagged "MainCamera". Screen points are pixels from the bottom-left corner of the
// screen, with z the distance in front of the camera.
#include <vector>

#include "engine/render/geometry.h"
#include "engine/scene/game_object.h"

namespace engine {

MURK_ENUM(CameraClearFlags, Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4)

// The size of the drawn screen in pixels; the window sets it, headless runs keep 1920 x 1080.
class ScreenSize {
 public:
  static int width() { return width_; }
  static int height() { return height_; }
  static void Set(int w, int h);

 private:
  static inline int width_ = 1920, height_ = 1080;
};

class Camera : public Component {
  MURK_COMPONENT(Camera, Component)
 public:
  MURK_FIELD(float, fieldOfView) = 60;  // vertical, degrees
  MURK_FIELD(float, nearClipPlane) = 0.3f;
  MURK_FIELD(float, farClipPlane) = 1000;
  MURK_FIELD(Color, backgroundColor) = Color{0.19f, 0.3f, 0.47f, 0};
  MURK_FIELD(CameraClearFlags, clearFlags) = CameraClearFlags::Skybox;
  MURK_FIELD(LayerMask, cullingMask);
  MURK_FIELD(float, depth) = 0;  // lower draws first
  MURK_FIELD(bool, orthographic) = false;
  MURK_FIELD(float, orthographicSize) = 5;  // half the view height
  MURK_FIELD(Vec4, rect) = Vec4{0, 0, 1, 1};  // x, y, width, height as parts of the screen

  static Camera* main();
  // Enabled cameras on active objects, in draw order (depth, then enabling order).
  static std::vector<Camera*> allCameras();

  int pixelWidth() const;
  int pixelHeight() const;
  float aspect() const;

  Vec3 WorldToScreenPoint(Vec3 p) const;
  Vec3 WorldToViewportPoint(Vec3 p) const;  // x, y in 0..1 across the camera's rect
  Vec3 ScreenToWorldPoint(Vec3 screen) const;  // screen.z: distance in front
  Ray ScreenPointToRay(Vec3 screen) const;     // starts on the near plane
  Ray ViewportPointToRay(Vec3 viewport) const;
  FrustumPlanes CalculateFrustumPlanes() const;
  // True when an object on layer with these world bounds would be drawn by this camera.
  bool Sees(const BoundingBox& bounds, int layer) const;

  // For the drawing step: camera space looks down -z, as OpenGL does.
  Mat4 worldToCameraMatrix() const;
  Mat4 projectionMatrix() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  // The point at viewport (vx, vy) in -1..1 and distance z in front, in camera-local axes (+z forward).
  Vec3 LocalPoint(float vx, float vy, float z) const;
  float TanHalfFov() const;
};

}  // namespace engine
