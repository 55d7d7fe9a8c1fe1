/*
 * Works out which canvases draw as layers, in what order, and how many screen pixels one canvas
 * unit takes. Both rest on walks up the parent transforms: a canvas with none above it is a root,
 * and nested ones take their scale from the topmost. The screen size is shared by all canvases and
 * read at each scale query, so a change needs no notification.
 */
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/base/log.h"
#include "engine/scene/reflection_codecs.h"
#include "engine/scene/world.h"
#include "engine/ui/ui_rect.h"

namespace engine {

void Canvas::SetScreenSize(Vec2 size) {
  // Written as a negated test so that NaN is refused too; zero passes, and OwnScale copes with it.
  if (!(size.x >= 0 && size.y >= 0)) {
    Log::Warning("Canvas: ignoring screen size {} x {}", size.x, size.y);
    return;
  }
  screenSize_ = size;
}

bool Canvas::StartsLayer(const GameObject& go) {
  for (const Canvas* c : go.GetComponents<Canvas>())
    if (c->enabled() && c->IsLayer()) return true;
  return false;
}

namespace {

// A switched-off canvas hides everything below it, layers of their own included.
bool UnderSwitchedOffCanvas(const Canvas& c) {
  // Starts at the canvas's own object, so a switched-off second canvas there hides it as well.
  for (const Transform* t = &c.transform(); t; t = t->parent())
    for (const Canvas* above : t->gameObject()->GetComponents<Canvas>())
      if (!above->enabled()) return true;
  return false;
}

}  // namespace

std::vector<GameObject*> Canvas::LayersInDrawOrder() {
  std::vector<Canvas*> layers;
  for (Canvas* c : World::Get().FindAll<Canvas>())
    if (c->isActiveAndEnabled() && c->IsLayer() && !UnderSwitchedOffCanvas(*c)) layers.push_back(c);
  std::stable_sort(layers.begin(), layers.end(),
                   [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  std::vector<GameObject*> out;
  // An object with two layer canvases keeps its first place, that of the lower sortingOrder.
  for (Canvas* c : layers)
    if (std::find(out.begin(), out.end(), c->gameObject()) == out.end()) out.push_back(c->gameObject());
  return out;
}

void Canvas::Awake() {
  if (!GetComponent<UIRect>()) gameObject()->AddComponent<UIRect>();
}

bool Canvas::IsRootCanvas() const {
  for (const Transform* t = transform().parent(); t; t = t->parent())
    if (t->gameObject()->GetComponent<Canvas>()) return false;
  return true;
}

const Canvas* Canvas::RootCanvas() const {
  const Canvas* root = this;
  // No early exit: the last canvas found is the topmost one.
  for (const Transform* t = transform().parent(); t; t = t->parent())
    if (const Canvas* c = t->gameObject()->GetComponent<Canvas>()) root = c;
  return root;
}

float Canvas::ScreenScale() const { return RootCanvas()->OwnScale(); }

float Canvas::OwnScale() const {
  float s = 1;
  if (uiScaleMode == ScaleMode::ConstantPixelSize) {
    s = scaleFactor;
  } else {
    Vec2 screen = screenSize_, ref = referenceResolution;
    // A minimised window or a zero reference would give no usable scale; keep 1 rather than 0 or NaN.
    if (screen.x <= 0 || screen.y <= 0 || ref.x <= 0 || ref.y <= 0) return 1;
    float w = screen.x / ref.x, h = screen.y / ref.y;
    switch (screenMatchMode) {
      case ScreenMatchMode::MatchWidthOrHeight: {
        // Blended in log space so that 0.5 treats doubling the width and the height alike.
        float m = Clamp01(matchWidthOrHeight);
        // At twice the reference width and equal height, a match of 0.5 gives 2^0.5, about 1.41.
        s = std::exp2(std::log2(w) * (1 - m) + std::log2(h) * m);
        break;
      }
      // With w = 1.33 and h = 1, Expand gives 1 and Shrink 1.33.
      case ScreenMatchMode::Expand: s = std::min(w, h); break;
      case ScreenMatchMode::Shrink: s = std::max(w, h); break;
    }
  }
  // Also catches a scaleFactor that is zero, negative or not finite.
  return std::isfinite(s) && s > 0 ? s : 1.f;
}

MURK_REGISTER(Canvas)

}  // namespace engine
