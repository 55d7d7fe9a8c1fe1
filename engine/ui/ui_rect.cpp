/*
 * Turns anchors, pivot, offset and size into screen pixels. ComputeFrame recurses up through
 * ParentRect to the outermost rectangle, whose parent is the screen, and builds each frame from
 * the one above it; the other methods map points or corners through the result. Frames are not
 * stored, so a changed field shows at the next call, and each call costs a walk up the parents.
 */
#include "engine/ui/ui_rect.h"

#include <algorithm>

#include "engine/scene/reflection_codecs.h"
#include "engine/ui/canvas.h"

namespace engine {

namespace {
Vec2 Mul(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
}  // namespace

UIRect* UIRect::ParentRect() const {
  for (const Transform* t = transform().parent(); t; t = t->parent())
    if (UIRect* r = t->gameObject()->GetComponent<UIRect>()) return r;
  return nullptr;
}

// The screen as a parent: canvas units from the bottom-left corner.
UIRect::Frame UIRect::ScreenFrame(const GameObject* under) {
  // With a scale of 2 on a 1920 pixel wide screen, the frame is 960 canvas units wide.
  const Canvas* canvas = under->GetComponentInParent<Canvas>();
  float s = canvas ? canvas->ScreenScale() : 1.f;
  Vec2 screen = Canvas::ScreenSize();
  return Frame{{0, 0}, {s, s}, Rect{0, 0, screen.x / s, screen.y / s}};
}

Vec2 UIRect::PivotInParent(const Frame& parent) const {
  // Relative to the parent's pivot, as parent.local is. For a parent running from -400 to 400 with
  // anchors at 0 and 1, lo is -400 and hi is 400, so a pivot of 0.5 lands at 0 before
  // anchoredPosition is added.
  Vec2 lo = parent.local.min() + Mul(anchorMin, parent.local.size());
  Vec2 hi = parent.local.min() + Mul(anchorMax, parent.local.size());
  return lo + Mul(hi - lo, pivot) + anchoredPosition;
}

UIRect::Frame UIRect::ComputeFrame() const {
  const UIRect* parentRect = ParentRect();
  const Canvas* ownCanvas = GetComponent<Canvas>();
  if (!parentRect && ownCanvas) {
    // A root canvas is driven: it covers the screen whatever its own fields say.
    Frame screen = ScreenFrame(gameObject());
    Vec2 size = screen.local.size();
    // The origin is in pixels while the local rectangle is in canvas units. At 1920 pixels, scale
    // 2 and pivot 0.5, the left edge is 960 + 2 * -480 = 0.
    Vec2 origin = Mul(Canvas::ScreenSize(), pivot);
    return Frame{origin, screen.scale, Rect{-pivot.x * size.x, -pivot.y * size.y, size.x, size.y}};
  }
  Frame parent = parentRect ? parentRect->ComputeFrame() : ScreenFrame(gameObject());
  // The span is zero when both anchors coincide, which leaves sizeDelta as the whole size. Anchors
  // 0 and 1 in a parent 800 wide with a sizeDelta of -40 give 760.
  Vec2 span = Mul(anchorMax - anchorMin, parent.local.size());
  Vec2 size = span + sizeDelta;
  Vec3 s3 = transform().localScale();
  Frame f;
  f.origin = parent.origin + Mul(parent.scale, PivotInParent(parent));
  f.scale = Mul(parent.scale, {s3.x, s3.y});
  f.local = Rect{-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
  return f;
}

Rect UIRect::ScreenRect() const {
  Frame f = ComputeFrame();
  Vec2 a = f.origin + Mul(f.scale, f.local.min());
  Vec2 b = f.origin + Mul(f.scale, f.local.max());
  // A negative scale mirrors the widget; the rectangle still runs from its lower-left corner.
  Vec2 lo{std::min(a.x, b.x), std::min(a.y, b.y)}, hi{std::max(a.x, b.x), std::max(a.y, b.y)};
  return Rect{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

Vec4 UIRect::ScreenRectXYWH() const {
  Rect r = ScreenRect();
  return {r.x, r.y, r.width, r.height};
}

Vec2 UIRect::LocalToScreen(Vec2 local) const {
  Frame f = ComputeFrame();
  return f.origin + Mul(f.scale, local);
}

bool UIRect::ScreenToLocal(Vec2 screenPoint, Vec2& local) const {
  Frame f = ComputeFrame();
  if (f.scale.x == 0 || f.scale.y == 0) return false;
  Vec2 d = screenPoint - f.origin;
  local = {d.x / f.scale.x, d.y / f.scale.y};
  return true;
}

void UIRect::SetScreenPosition(Vec2 screenPoint) {
  const UIRect* parentRect = ParentRect();
  if (!parentRect && GetComponent<Canvas>()) return;  // a root canvas stays on the screen
  Frame parent = parentRect ? parentRect->ComputeFrame() : ScreenFrame(gameObject());
  if (parent.scale.x == 0 || parent.scale.y == 0) return;
  Vec2 d = screenPoint - parent.origin;
  Vec2 wanted{d.x / parent.scale.x, d.y / parent.scale.y};
  // PivotInParent already includes anchoredPosition, so only the difference is added and the
  // anchors stay as they are. With the pivot at 30, a target of 50 and an offset of 10, the new
  // offset is 30.
  anchoredPosition = anchoredPosition + (wanted - PivotInParent(parent));
}

bool ScreenPointToLocalPointInRectangle(const UIRect* rect, Vec2 screenPoint, Vec2& localPoint) {
  return rect && rect->ScreenToLocal(screenPoint, localPoint);
}

MURK_REGISTER(UIRect)

}  // namespace engine
