/*
 * Turns a finger's drag on the pad into two virtual input axes. A press is handled as a first
 * drag, a drag stores its direction in inputVector and moves the knob, and SetAxes passes that
 * vector on. Letting go sends zero and centres the knob. The axes are registered on enabling and
 * removed on disabling.
 */
#include "play/joystick_controll.h"

#include "engine/scene/reflection_codecs.h"

#include "engine/input/input.h"
#include "engine/ui/ui_rect.h"

MURK_REGISTER(JoystickControll)

void JoystickControll::Start() {
  joystickBorder = GetComponent<engine::Image>();
  if (engine::Transform* knob = transform().childCount() > 0 ? transform().GetChild(0) : nullptr)
    joystickCircle = knob->gameObject()->GetComponent<engine::Image>();
}

void JoystickControll::OnEnable() {
  m_VerticalVirtualAxis = engine::Input::RegisterVirtualAxis(verticalAxisName);
  m_HorizontalVirtualAxis = engine::Input::RegisterVirtualAxis(horizontalAxisName);
}

// A stick that goes away leaves no axis held over.
void JoystickControll::OnDisable() {
  m_HorizontalVirtualAxis.Remove();
  m_VerticalVirtualAxis.Remove();
}

void JoystickControll::OnPointerDown(engine::PointerEventData& e) { OnDrag(e); }

void JoystickControll::OnDrag(engine::PointerEventData& e) {
  engine::Image* pad = joystickBorder.Get();
  auto* rect = pad ? pad->GetComponent<engine::UIRect>() : nullptr;
  engine::Vec2 local;
  if (rect && rect->ScreenToLocal(e.position, local)) {
    engine::Vec2 size = rect->rect().size();
    engine::Vec2 v{size.x > 0 ? local.x / size.x : 0, size.y > 0 ? local.y / size.y : 0};
    float length = std::sqrt(v.x * v.x + v.y * v.y);
    // Clamped by length, not per axis: (0.9, 1.2) has length 1.5 and becomes (0.6, 0.8), so the
    // direction is kept.
    if (length > 1) v = v * (1 / length);
    else if (length <= 0.00001f) v = {};
    inputVector = v;
    if (engine::Image* knob = joystickCircle.Get())
      if (auto* k = knob->GetComponent<engine::UIRect>()) k->anchoredPosition = {v.x * size.x / 2, v.y * size.y / 2};
  }
  // Runs even if the position could not be converted; the last inputVector is then sent again.
  SetAxes();
}

void JoystickControll::OnPointerUp(engine::PointerEventData&) {
  inputVector = {};
  SetAxes();
  if (engine::Image* knob = joystickCircle.Get())
    if (auto* k = knob->GetComponent<engine::UIRect>()) k->anchoredPosition = {};
}

void JoystickControll::SetAxes() {
  m_HorizontalVirtualAxis.Update(inputVector.x);
  m_VerticalVirtualAxis.Update(inputVector.y);
}
