#pragma once
// The base of every control the player can press or select: the interactable flag, the look of
// each state (a colour tint or a sprite per state on the target image), and where the keyboard's
// navigation goes next.
#include "engine/scene/game_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_events.h"
#include "engine/scene/ui_assets.h"

namespace engine {

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
  MURK_COMPONENT(Selectable, Component)
 public:
  MURK_NESTED_ENUM(Transition, None, ColorTint, SpriteSwap)
  MURK_NESTED_ENUM(Navigation, None, Horizontal, Vertical, Automatic)
  MURK_NESTED_ENUM(SelectionState, Normal, Pressed, Selected, Disabled)

  MURK_FIELD(bool, interactable) = true;
  MURK_FIELD(Transition, transition) = Transition::ColorTint;
  MURK_FIELD(Navigation, navigation) = Navigation::Automatic;
  MURK_FIELD(Ref<Graphic>, targetGraphic);  // when not set, the graphic on the same object
  MURK_FIELD(Color, normalColor);
  MURK_FIELD(Color, pressedColor) = {0.78f, 0.78f, 0.78f, 1};
  MURK_FIELD(Color, selectedColor) = {0.96f, 0.96f, 0.96f, 1};
  MURK_FIELD(Color, disabledColor) = {0.78f, 0.78f, 0.78f, 0.5f};
  MURK_FIELD(SpriteRef, pressedSprite);
  MURK_FIELD(SpriteRef, selectedSprite);
  MURK_FIELD(SpriteRef, disabledSprite);
  MURK_FIELD(SelectionState, currentState) = SelectionState::Normal;  // kept up to date by the control

  bool IsInteractable() const { return interactable; }
  void SetInteractable(bool on);
  MURK_OP(SetInteractable)
  bool IsPressed() const { return pressed_; }
  bool IsSelected() const;
  // Makes this the event system's selected control.
  void Select();
  MURK_OP(Select)
  // The nearest navigable control in a screen direction ((1, 0) is right), or null.
  Selectable* FindSelectable(Vec2 direction) const;

  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;
  void OnSelect() override { ApplyState(); }
  void OnDeselect() override { ApplyState(); }

  void OnEnable() override { ApplyState(); }
  void OnDisable() override;
  // Picks up direct writes of interactable before the frame is drawn.
  void LateUpdate() override { ApplyState(); }

 protected:
  // Sets currentState and the target graphic's tint or sprite.
  void ApplyState();
  Graphic* TargetGraphic() const;

 private:
  bool pressed_ = false;
};

}  // namespace engine
