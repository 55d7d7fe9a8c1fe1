/*
 * Turns a camera's fields and transform into conversions between world, viewport and screen
 * points, and into the rays, frustum planes and matrices used for picking, culling and drawing.
 * Everything starts from the pixel size of rect on the current ScreenSize, which gives the aspect
 * ratio. LocalPoint takes a viewport position back into the view for ScreenToWorldPoint and the
 * rays, while WorldToViewportPoint goes the other way. Nothing is cached, so a changed field or
 * screen size counts from the next call. Lookups read RenderSystem's camera list, which a camera
 * joins in OnEnable and leaves in OnDisable.
 */
#include "engine/render/camera.h"

#include <algorithm>
#include <cmath>

#include "engine/render/render_system.h"
#include "engine/scene/reflection_codecs.h"

namespace engine {

MURK_REGISTER(Camera)

namespace {
float ScreenW() { return static_cast<float>(ScreenSize::width()); }
float ScreenH() { return static_cast<float>(ScreenSize::height()); }
}  // namespace

void ScreenSize::Set(int w, int h) {
  width_ = std::max(1, w);
  height_ = std::max(1, h);
}

void Camera::OnEnable() { RenderSystem::Get().cameras.Add(this); }
void Camera::OnDisable() { RenderSystem::Get().cameras.Remove(this); }

Camera* Camera::main() {
  Camera* found = nullptr;
  RenderSystem::Get().cameras.ForEach([&](Camera* c) {
    // The walk goes on after a match, so the test on found keeps the first tagged camera.
    if (!found && c->gameObject()->CompareTag("MainCamera")) found = c;
  });
  return found;
}

std::vector<Camera*> Camera::allCameras() {
  std::vector<Camera*> all = RenderSystem::Get().cameras.Snapshot();
  // The stable sort leaves cameras of equal depth in the order of the list.
  std::stable_sort(all.begin(), all.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
  return all;
}

// A rect width of 0.5 on a 1920 pixel screen gives 960. The floor of one pixel keeps aspect() and
// the screen conversions from dividing by zero.
int Camera::pixelWidth() const { return std::max(1, static_cast<int>(std::lround(rect.z * ScreenW()))); }
int Camera::pixelHeight() const { return std::max(1, static_cast<int>(std::lround(rect.w * ScreenH()))); }
float Camera::aspect() const { return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight()); }

// The clamp keeps the tangent above zero, since WorldToViewportPoint divides by it, and short of
// 180 degrees, where it has no finite value. At 60 degrees the result is tan 30, about 0.577.
float Camera::TanHalfFov() const { return std::tan(std::clamp(fieldOfView, 1e-3f, 179.f) * kDeg2Rad * 0.5f); }

Vec3 Camera::LocalPoint(float vx, float vy, float z) const {
  // An orthographic view is equally wide at any distance, so z moves the point only forward; in
  // perspective the offsets grow with z.
  if (orthographic) return {vx * orthographicSize * aspect(), vy * orthographicSize, z};
  float t = TanHalfFov();
  return {vx * t * aspect() * z, vy * t * z, z};
}

Vec3 Camera::WorldToViewportPoint(Vec3 p) const {
  const Transform& tr = transform();
  // Only rotation and position are undone, so the object's scale does not affect the projection.
  Vec3 local = tr.rotation().Inverse() * (p - tr.position());
  float vx, vy;
  if (orthographic) {
    vx = local.x / (orthographicSize * aspect());
    vy = local.y / orthographicSize;
  } else {
    float t = TanHalfFov();
    // A point in the camera's own plane has no screen place; keep the sign so it lands far off screen.
    float z = std::abs(local.z) < 1e-6f ? std::copysign(1e-6f, local.z == 0 ? 1.f : local.z) : local.z;
    vx = local.x / (z * t * aspect());
    vy = local.y / (z * t);
  }
  // z stays signed: a negative value tells the caller that the point is behind the camera, where x
  // and y come out mirrored in perspective.
  return {(vx + 1.f) * 0.5f, (vy + 1.f) * 0.5f, local.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 p) const {
  Vec3 v = WorldToViewportPoint(p);
  float x0 = rect.x * ScreenW(), y0 = rect.y * ScreenH();
  return {x0 + v.x * static_cast<float>(pixelWidth()), y0 + v.y * static_cast<float>(pixelHeight()), v.z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 s) const {
  // Undoes WorldToScreenPoint: with rect.x 0.5 and a 960 pixel wide view on a 1920 screen, x =
  // 1440 gives 480 / 960 * 2 - 1 = 0, the middle.
  float vx = (s.x - rect.x * ScreenW()) / static_cast<float>(pixelWidth()) * 2.f - 1.f;
  float vy = (s.y - rect.y * ScreenH()) / static_cast<float>(pixelHeight()) * 2.f - 1.f;
  const Transform& tr = transform();
  return tr.position() + tr.rotation() * LocalPoint(vx, vy, s.z);
}

Ray Camera::ViewportPointToRay(Vec3 v) const {
  float vx = v.x * 2.f - 1.f, vy = v.y * 2.f - 1.f;
  const Transform& tr = transform();
  Quat r = tr.rotation();
  Vec3 onNear = tr.position() + r * LocalPoint(vx, vy, nearClipPlane);
  // Orthographic rays all run parallel to the view. Perspective rays run from the eye through the
  // near point, so nearClipPlane must be above zero or the two points coincide.
  Vec3 dir = orthographic ? r * Vec3::Forward() : (onNear - tr.position()).Normalized();
  return {onNear, dir};
}

Ray Camera::ScreenPointToRay(Vec3 s) const {
  float vx = (s.x - rect.x * ScreenW()) / static_cast<float>(pixelWidth());
  float vy = (s.y - rect.y * ScreenH()) / static_cast<float>(pixelHeight());
  return ViewportPointToRay({vx, vy, 0});
}

FrustumPlanes Camera::CalculateFrustumPlanes() const {
  const Transform& tr = transform();
  Quat r = tr.rotation();
  Vec3 pos = tr.position();
  Vec3 fwd = r * Vec3::Forward();
  FrustumPlanes p;
  if (orthographic) {
    float w = orthographicSize * aspect(), h = orthographicSize;
    Vec3 right = r * Vec3::Right(), up = r * Vec3::Up();
    p[0] = Plane::FromNormalAndPoint(right, pos - right * w);
    p[1] = Plane::FromNormalAndPoint(-right, pos + right * w);
    p[2] = Plane::FromNormalAndPoint(up, pos - up * h);
    p[3] = Plane::FromNormalAndPoint(-up, pos + up * h);
  } else {
    // A point on the left edge at depth z has x = -tw * z, so its dot product with (1, 0, tw) is
    // zero, and points further right give a positive value.
    float th = TanHalfFov(), tw = th * aspect();
    // Side planes pass through the eye; their inward normals in camera axes.
    p[0] = Plane::FromNormalAndPoint(r * Vec3{1, 0, tw}, pos);
    p[1] = Plane::FromNormalAndPoint(r * Vec3{-1, 0, tw}, pos);
    p[2] = Plane::FromNormalAndPoint(r * Vec3{0, 1, th}, pos);
    p[3] = Plane::FromNormalAndPoint(r * Vec3{0, -1, th}, pos);
  }
  p[4] = Plane::FromNormalAndPoint(fwd, pos + fwd * nearClipPlane);
  p[5] = Plane::FromNormalAndPoint(-fwd, pos + fwd * farClipPlane);
  return p;
}

bool Camera::Sees(const BoundingBox& bounds, int layer) const {
  // The cheap layer test comes first; the planes are rebuilt for each call that passes it.
  return cullingMask.Contains(layer) && GeometryUtility::TestPlanesAABB(CalculateFrustumPlanes(), bounds);
}

Mat4 Camera::worldToCameraMatrix() const {
  const Transform& tr = transform();
  // The transform's forward is +z, so z is negated after the inverse: a point 5 in front ends up
  // at z = -5.
  Mat4 flip = Mat4::TRS({}, Quat::Identity(), {1, 1, -1});
  return flip * Mat4::TRS(tr.position(), tr.rotation(), Vec3::One()).Inverse();
}

Mat4 Camera::projectionMatrix() const {
  if (!orthographic) return Mat4::Perspective(fieldOfView, aspect(), nearClipPlane, farClipPlane);
  Mat4 m;
  float w = orthographicSize * aspect(), h = orthographicSize, n = nearClipPlane, f = farClipPlane;
  m.m[0] = 1.f / w;
  m.m[5] = 1.f / h;
  // Depth -n maps to -1 and -f to 1. With n = 1 and f = 11 the factors are -0.2 and -1.2, so z =
  // -1 gives 0.2 - 1.2 = -1 and z = -11 gives 2.2 - 1.2 = 1.
  m.m[10] = -2.f / (f - n);
  m.m[14] = -(f + n) / (f - n);
  return m;
}

}  // namespace engine
