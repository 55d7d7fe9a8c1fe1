// What the touch controls look like: translucent rings and discs with the buttons' icons.
#include "engine/ui/canvas.h"
#include "engine/window/touch_rig.h"

namespace engine {

namespace {
// The square of half-side r about c: centre (100, 100) with r 20 gives corner (80, 80) and size
// 40.
Rect Around(Vec2 c, float r) { return {c.x - r, c.y - r, 2 * r, 2 * r}; }
}  // namespace

std::vector<UIDrawItem> TouchRig::DrawItems() const {
  std::vector<UIDrawItem> out;
  if (!shown()) return out;
  Layout l = LayoutFor(Canvas::ScreenSize());
  bool steering = false;
  // True while a finger owns the stick, even inside the dead zone, so the knob brightens on touch
  // alone.
  for (auto& [_, o] : owners_) steering = steering || o.role == Role::Stick;
  if (!paused_) {
    out.push_back(QuadItem(Around(l.stickCentre, l.stickRadius), {0, 0, 0, 0.25f}, "circle"));
    out.push_back(QuadItem(Around(l.stickCentre, l.stickRadius), {1, 1, 1, 0.4f}, "ring"));
    // stick_ is at most 1 long, so the knob's centre never leaves the ring.
    Vec2 knob = l.stickCentre + stick_ * l.stickRadius;
    out.push_back(QuadItem(Around(knob, l.stickRadius * 0.42f), {0.93f, 0.91f, 0.82f, steering ? 0.8f : 0.5f}, "circle"));
  }
  for (size_t i = 0; i < l.buttons.size(); ++i) {
    const Spot& b = l.buttons[i];
    // Both lists get their size in Update and are emptied by OnReset, so the index is checked
    // before either is read.
    if (i >= offered_.size() || !offered_[i]) continue;
    bool down = i < held_.size() && held_[i];
    out.push_back(QuadItem(Around(b.centre, b.radius), down ? Color{0.91f, 0.87f, 0.63f, 0.55f} : Color{0, 0, 0, 0.35f}, "circle"));
    out.push_back(QuadItem(Around(b.centre, b.radius), {1, 1, 1, 0.45f}, "ring"));
    out.push_back(QuadItem(Around(b.centre, b.radius * 0.62f), {1, 1, 1, 0.85f}, b.icon));
  }
  return out;
}

}  // namespace engine
