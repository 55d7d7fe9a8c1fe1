/*
 * Derives a control's look from its flags and the event system's selection, and finds the next
 * control for navigation. Pointer, selection, enable and disable calls end in ApplyState, which
 * works the state out afresh each time. FindSelectable only compares screen centres and leaves
 * changing the selection to its caller.
 */
#include "engine/ui/selectable.h"

#include <cmath>

#include "engine/scene/reflection_codecs.h"
#include "engine/scene/world.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_rect.h"

namespace engine {

Graphic* Selectable::TargetGraphic() const {
  Graphic* g = targetGraphic.Get();
  return g ? g : GetComponent<Graphic>();
}

void Selectable::OnDisable() {
  // A press cut short by disabling would otherwise still show when the control is enabled again.
  pressed_ = false;
  ApplyState();
}

void Selectable::SetInteractable(bool on) {
  interactable = on;
  if (!on) pressed_ = false;
  ApplyState();
}

bool Selectable::IsSelected() const {
  EventSystem* es = EventSystem::current();
  return es && es->currentSelectedGameObject == gameObject();
}

void Selectable::Select() {
  if (EventSystem* es = EventSystem::current()) es->SetSelectedGameObject(gameObject());
}

void Selectable::OnPointerDown(PointerEventData& e) {
  if (!IsInteractable()) return;
  // Set before Select, so that an OnSelect raised by it already sees the press.
  pressed_ = true;
  Select();
  ApplyState();
}

void Selectable::OnPointerUp(PointerEventData& e) {
  pressed_ = false;
  ApplyState();
}

void Selectable::ApplyState() {
  // The first match wins: a selected control that is held down shows Pressed, and a
  // non-interactable one shows Disabled whatever else holds.
  SelectionState s = !IsInteractable() ? SelectionState::Disabled
                     : pressed_        ? SelectionState::Pressed
                     : IsSelected()    ? SelectionState::Selected
                                       : SelectionState::Normal;
  currentState = s;
  Graphic* g = TargetGraphic();
  if (!g) return;
  if (transition == Transition::ColorTint) {
    g->tint = s == SelectionState::Disabled  ? disabledColor
              : s == SelectionState::Pressed ? pressedColor
              : s == SelectionState::Selected ? selectedColor
                                              : normalColor;
  } else if (transition == Transition::SpriteSwap) {
    // Only an Image can swap sprites. The empty override in the normal state lets activeSprite
    // fall back to the image's own sprite.
    if (auto* image = dynamic_cast<Image*>(g))
      image->overrideSprite = s == SelectionState::Disabled  ? disabledSprite
                              : s == SelectionState::Pressed ? pressedSprite
                              : s == SelectionState::Selected ? selectedSprite
                                                              : SpriteRef{};
  }
}

Selectable* Selectable::FindSelectable(Vec2 direction) const {
  Vec2 dir = direction.Normalized();
  if (dir == Vec2{} || navigation == Navigation::None) return nullptr;
  bool sideways = std::abs(dir.x) >= std::abs(dir.y);
  if ((navigation == Navigation::Horizontal && !sideways) || (navigation == Navigation::Vertical && sideways))
    return nullptr;
  const UIRect* here = GetComponent<UIRect>();
  if (!here) return nullptr;
  Vec2 from = here->ScreenRect().center();
  Selectable* best = nullptr;
  float bestScore = 0;
  for (Selectable* other : World::Get().FindAll<Selectable>()) {
    if (other == this || !other->isActiveAndEnabled() || !other->IsInteractable()) continue;
    if (other->navigation == Navigation::None) continue;
    const UIRect* r = other->GetComponent<UIRect>();
    if (!r) continue;
    Vec2 to = r->ScreenRect().center() - from;
    // Going right, a control at (100, 0) scores 100 / 10000 = 0.01 and one at (100, 100) scores
    // 100 / 20000 = 0.005, so the one straight ahead wins.
    float along = to.x * dir.x + to.y * dir.y;
    // Also drops a control with the same centre, which would divide zero by zero below.
    if (along <= 0) continue;
    // Favours what lies straight ahead and near: the projection over the squared distance.
    float score = along / (to.x * to.x + to.y * to.y);
    if (score > bestScore) {
      bestScore = score;
      best = other;
    }
  }
  return best;
}

MURK_REGISTER(Selectable)

}  // namespace engine
