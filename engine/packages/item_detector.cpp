/*
 * Shows on-screen markers for detectable items near the main camera, and its heading as compass
 * text. Every Update first runs Scan, which rebuilds the list of marks in screen space, and then
 * ShowMarkers, which fits a pool of UI objects to that list. The pool only grows, and spare
 * markers are switched off for reuse.
 */
#include "engine/packages/item_detector.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "engine/render/camera.h"
#include "engine/scene/reflection_codecs.h"
#include "engine/scene/world.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_rect.h"

namespace engine {

MURK_REGISTER(DetectableItem)
MURK_REGISTER(ItemDetector)

std::string ItemDetector::Heading(Vec3 forward) {
  static const char* const kPoints[] = {"N", "NE", "E", "SE", "S", "SW", "W", "NW"};
  // Taking x before z puts 0 at +z and counts clockwise toward +x, so a forward of (1, 0, 0) gives
  // 90 and reads "E  090".
  float bearing = std::atan2(forward.x, forward.z) * kRad2Deg;
  if (bearing < 0) bearing += 360;
  // Rounding can reach 360, as 359.7 does; the remainder turns that back to 0.
  int whole = static_cast<int>(std::lround(bearing)) % 360;
  int point = static_cast<int>(std::lround(bearing / 45.f)) % 8;
  std::ostringstream out;
  out << kPoints[point] << "  " << (whole < 100 ? "0" : "") << (whole < 10 ? "0" : "") << whole;
  return out.str();
}

void ItemDetector::Scan() {
  marks_.clear();
  Camera* cam = Camera::main();
  if (!cam) return;
  Vec3 eye = cam->transform().position();
  float w = static_cast<float>(ScreenSize::width()), h = static_cast<float>(ScreenSize::height());
  Vec2 centre{w * 0.5f, h * 0.5f};
  for (DetectableItem* item : FindObjectsOfType<DetectableItem>()) {
    Vec3 at = item->transform().position();
    float d = Distance(eye, at);
    if (d > scanRange) continue;
    Vec3 s = cam->WorldToScreenPoint(at);
    Mark m{item, {s.x, s.y}, s.z > 0 && s.x >= 0 && s.x <= w && s.y >= 0 && s.y <= h, d};
    if (!m.onScreen) {
      // Off screen or behind: the marker sits on the edge, in the direction of the thing.
      Vec2 dir = m.screen - centre;
      if (!std::isfinite(dir.x) || !std::isfinite(dir.y)) dir = {0, 0};
      // Behind the eye the projection is mirrored; such things go to the bottom edge, on their side.
      if (s.z <= 0) dir = Vec2{-dir.x, -std::max(std::fabs(dir.y), h)};
      // Without a direction the scaling below would leave the marker at the centre.
      if (dir.Length() < 1e-3f) dir = {0, -1};
      float halfW = std::max(1.f, centre.x - edgeMargin), halfH = std::max(1.f, centre.y - edgeMargin);
      // The smaller ratio meets the nearer edge. With half sizes 920 and 500, a dir of (1840, 200)
      // gives k = 0.5 and lands at (920, 100).
      float k = std::min(halfW / std::max(std::fabs(dir.x), 1e-6f), halfH / std::max(std::fabs(dir.y), 1e-6f));
      m.screen = centre + dir * k;
    }
    marks_.push_back(m);
  }
  std::sort(marks_.begin(), marks_.end(), [](const Mark& a, const Mark& b) { return a.distance < b.distance; });
  if (Text* t = compass.Get()) t->text = Heading(cam->transform().forward());
}

void ItemDetector::ShowMarkers() {
  while (markerPool_.size() < marks_.size()) {
    GameObject* go = GameObject::Create("DetectorMarker", gameObject()->scene());
    go->layer = gameObject()->layer;
    go->transform().SetParent(&transform(), false);
    UIRect* r = go->AddComponent<UIRect>();
    r->sizeDelta = {markerSize, markerSize};
    Image* img = go->AddComponent<Image>();
    img->raycastTarget = false;
    markerPool_.push_back(go);
  }
  for (size_t i = 0; i < markerPool_.size(); ++i) {
    GameObject* go = markerPool_[i].Get();
    // Skips a pooled object that no longer exists; its mark goes undrawn.
    if (!go) continue;
    bool used = i < marks_.size();
    go->SetActive(used);
    if (!used) continue;
    const Mark& m = marks_[i];
    if (UIRect* r = go->GetComponent<UIRect>()) {
      // Nearer things get bigger markers; edge markers are drawn smaller.
      float size = markerSize * std::clamp(1.6f - m.distance / scanRange, 0.6f, 1.6f) * (m.onScreen ? 1.f : 0.7f);
      r->sizeDelta = {size, size};
      r->SetScreenPosition(m.screen);
    }
    if (Image* img = go->GetComponent<Image>()) {
      DetectableItem* item = m.item.Get();
      img->color = item ? item->markerColor : Color::White();
      img->opacity = m.onScreen ? 0.9f : 0.55f;
    }
  }
}

void ItemDetector::Update() {
  Scan();
  ShowMarkers();
}

void ItemDetector::OnDisable() {
  // The markers are hidden, not destroyed; the next ShowMarkers switches on as many as it needs.
  for (const Ref<GameObject>& r : markerPool_)
    if (GameObject* go = r.Get()) go->SetActive(false);
}

}  // namespace engine
