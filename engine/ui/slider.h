#pragma once
// A value between minValue and maxValue, set by code or by pressing and dragging along it.
#include "engine/scene/event_list.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_rect.h"

namespace engine {

class Slider : public Selectable, public IDragHandler, public IMoveHandler {
  MURK_COMPONENT(Slider, Selectable)
 public:
  MURK_NESTED_ENUM(Direction, LeftToRight, RightToLeft, BottomToTop, TopToBottom)

  MURK_FIELD(Ref<UIRect>, fillRect);    // stretched from the start to the value
  MURK_FIELD(Ref<UIRect>, handleRect);  // placed at the value
  MURK_FIELD(Direction, direction) = Direction::LeftToRight;
  MURK_FIELD(float, minValue) = 0;
  MURK_FIELD(float, maxValue) = 1;
  MURK_FIELD(bool, wholeNumbers) = false;
  MURK_FIELD(float, value) = 0;
  MURK_FIELD(EventListOf<float>, onValueChanged);

  // Clamped to the range (and rounded with wholeNumbers); listeners hear only a real change.
  // A value that is not a number is ignored.
  void SetValue(float v) { Set(v, true); }
  MURK_OP(SetValue)
  void SetValueWithoutNotify(float v) { Set(v, false); }
  MURK_OP(SetValueWithoutNotify)
  float normalizedValue() const;
  void SetNormalizedValue(float n);
  // Changing the range or the rounding moves the value into it (listeners hear it).
  void SetMinValue(float v);
  void SetMaxValue(float v);
  void SetWholeNumbers(bool on);
  float ClampValue(float v) const;

  void OnPointerDown(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  // Along its axis the keys and a pad's stick step the value by a tenth of the range (one for
  // whole numbers at least); across it they move the selection on.
  bool OnMove(Vec2 direction) override;
  void Awake() override;

 private:
  void Set(float v, bool notify);
  void UpdateVisuals();
  void SetFromPointer(Vec2 screenPoint);
  bool Vertical() const { return direction == Direction::BottomToTop || direction == Direction::TopToBottom; }
  bool Reversed() const { return direction == Direction::RightToLeft || direction == Direction::TopToBottom; }
};

}  // namespace engine
