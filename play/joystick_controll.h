#pragma once
// An on-screen stick: dragging on its pad moves the knob and feeds two virtual axes (by default
// "Horizontal" and "Vertical") with the drag's place on the pad, at most 1 long; letting go centres
// both. The axes exist while the stick is enabled.
#include <string>

#include "engine/input/virtual_axis.h"
#include "engine/scene/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_events.h"

class JoystickControll : public engine::Component,
                         public engine::IPointerDownHandler,
                         public engine::IDragHandler,
                         public engine::IPointerUpHandler {
  MURK_COMPONENT(JoystickControll, engine::Component)
 public:
  MURK_FIELD(engine::Ref<engine::Image>, joystickBorder);
  MURK_FIELD(engine::Ref<engine::Image>, joystickCircle);
  MURK_FIELD(engine::Vec2, inputVector);
  MURK_FIELD(std::string, horizontalAxisName) = "Horizontal";
  MURK_FIELD(std::string, verticalAxisName) = "Vertical";

  // The two axes of the cross-platform facility, while enabled.
  engine::VirtualAxis m_HorizontalVirtualAxis, m_VerticalVirtualAxis;

  void OnPointerDown(engine::PointerEventData& e) override;
  void OnDrag(engine::PointerEventData& e) override;
  void OnPointerUp(engine::PointerEventData& e) override;

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void SetAxes();
};
