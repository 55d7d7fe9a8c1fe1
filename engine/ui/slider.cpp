/*
 * Turns pointer positions and navigation steps into a value and shows it through anchors.
 * SetFromPointer makes a 0..1 fraction, SetNormalizedValue maps it onto the range, and Set clamps
 * the result, updates the visuals and then notifies listeners. Display runs the other way, from
 * the value through normalizedValue to the fill and handle.
 */
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "engine/base/log.h"
#include "engine/scene/reflection_codecs.h"
#include "engine/ui/ui_rect.h"

namespace engine {

void Slider::Awake() {
  // Scene values may lie outside the range; bring them in without telling anyone.
  value = ClampValue(std::isnan(value) ? minValue : value);
  UpdateVisuals();
}

float Slider::ClampValue(float v) const {
  // The ends may be given in reverse, and std::clamp is undefined when its low bound exceeds its
  // high one.
  float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  v = std::clamp(v, lo, hi);
  return wholeNumbers ? std::round(v) : v;
}

void Slider::Set(float v, bool notify) {
  if (std::isnan(v)) {
    Log::Warning("Slider '{}': ignoring a value that is not a number", name());
    return;
  }
  v = ClampValue(v);
  if (v == value) return;
  value = v;
  // Done before the listeners run, so that they find the fill and handle already in place.
  UpdateVisuals();
  if (notify) onValueChanged.Invoke(value);
}

float Slider::normalizedValue() const {
  if (minValue == maxValue) return 0;
  return Clamp01((value - minValue) / (maxValue - minValue));
}

void Slider::SetNormalizedValue(float n) {
  if (std::isnan(n)) return;
  SetValue(minValue + (maxValue - minValue) * Clamp01(n));
}

void Slider::SetMinValue(float v) {
  minValue = v;
  Set(value, true);
  // Set returns early when the value still fits, yet its place has changed: 5 sits at 0.5 in 0..10
  // but at 0.375 in 2..10.
  UpdateVisuals();
}

void Slider::SetMaxValue(float v) {
  maxValue = v;
  Set(value, true);
  UpdateVisuals();
}

void Slider::SetWholeNumbers(bool on) {
  wholeNumbers = on;
  Set(value, true);
}

void Slider::UpdateVisuals() {
  int axis = Vertical() ? 1 : 0;
  float n = normalizedValue();
  auto setAxis = [axis](Vec2& v, float x) { (axis == 0 ? v.x : v.y) = x; };
  if (UIRect* fill = fillRect.Get()) {
    Vec2 lo{0, 0}, hi{1, 1};
    // Reversed, the fill grows from the far end: a fraction of 0.25 spans the anchors 0.75 to 1.
    if (Reversed()) setAxis(lo, 1 - n);
    else setAxis(hi, n);
    fill->anchorMin = lo;
    fill->anchorMax = hi;
  }
  if (UIRect* handle = handleRect.Get()) {
    Vec2 lo{0, 0}, hi{1, 1};
    float at = Reversed() ? 1 - n : n;
    setAxis(lo, at);
    setAxis(hi, at);
    handle->anchorMin = lo;
    handle->anchorMax = hi;
  }
}

void Slider::SetFromPointer(Vec2 screenPoint) {
  // Along the area the handle (or else the fill) moves in, or the slider itself.
  const UIRect* area = nullptr;
  if (UIRect* h = handleRect.Get()) area = h->ParentRect();
  if (!area)
    if (UIRect* f = fillRect.Get()) area = f->ParentRect();
  if (!area) area = GetComponent<UIRect>();
  Vec2 local;
  if (!ScreenPointToLocalPointInRectangle(area, screenPoint, local)) return;
  Rect r = area->rect();
  float span = Vertical() ? r.height : r.width;
  if (span <= 0) return;
  float n = Clamp01(((Vertical() ? local.y - r.y : local.x - r.x)) / span);
  SetNormalizedValue(Reversed() ? 1 - n : n);
}

void Slider::OnPointerDown(PointerEventData& e) {
  Selectable::OnPointerDown(e);
  if (IsInteractable()) SetFromPointer(e.position);
}

void Slider::OnDrag(PointerEventData& e) {
  if (IsInteractable()) SetFromPointer(e.position);
}

bool Slider::OnMove(Vec2 d) {
  float along = Vertical() ? d.y : d.x;
  if (!IsInteractable() || along == 0) return false;
  float step = (maxValue - minValue) / 10;
  // Keeps the sign of a reversed range and moves by at least one: 0..3 gives 0.3, which rounds to
  // 0 and becomes 1.
  if (wholeNumbers) step = std::copysign(std::max(1.f, std::round(std::abs(step))), step);
  SetValue(value + (along > 0 ? step : -step) * (Reversed() ? -1.f : 1.f));
  return true;
}

MURK_REGISTER(Slider)

}  // namespace engine
