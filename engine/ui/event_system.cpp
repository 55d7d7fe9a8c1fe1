/*
 * Turns mouse, touch and axis input into events on UI objects and keeps the current selection.
 * pointers_ holds an entry for each pressed pointer, with id -1 for the mouse and the finger id
 * for a touch: PointerDown stores it, PointerMove updates it, and PointerUp or PointerCancel
 * removes it and hands a copy to Release. Handlers may destroy this component, so methods hold a
 * Ref to it named alive and test it after calling out, before touching members again.
 */
#include "engine/ui/event_system.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/base/log.h"
#include "engine/input/input.h"
#include "engine/scene/reflection_codecs.h"
#include "engine/time/time.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_events.h"
#include "engine/ui/ui_raycast.h"

namespace engine {

namespace {
std::vector<Ref<EventSystem>>& Enabled() {
  // Allocated once and never freed, so components torn down during program exit can still use the
  // list.
  static auto* list = new std::vector<Ref<EventSystem>>();
  return *list;
}
}  // namespace

EventSystem* EventSystem::current() {
  // The list is in the order of enabling, so when the acting system is disabled the next one takes
  // over.
  for (auto& r : Enabled())
    if (EventSystem* es = r.Get(); es && es->isActiveAndEnabled()) return es;
  return nullptr;
}

void EventSystem::OnEnable() {
  auto& list = Enabled();
  std::erase_if(list, [](const Ref<EventSystem>& r) { return !r; });
  if (!list.empty()) Log::Warning("More than one event system is enabled; '{}' waits its turn", name());
  list.emplace_back(this);
}

void EventSystem::OnDisable() {
  std::erase_if(Enabled(), [this](const Ref<EventSystem>& r) { return !r || r.Get() == this; });
  // Presses in flight end without a click, so no control stays pressed.
  std::vector<int> ids;
  // The ids are copied first because PointerCancel erases from pointers_, which would break a loop
  // running over the map itself.
  for (auto& [id, _] : pointers_) ids.push_back(id);
  for (int id : ids) PointerCancel(id);
}

void EventSystem::Start() {
  if (!selected() && firstSelectedGameObject) SetSelectedGameObject(firstSelectedGameObject.Get());
}

// ---- selection ----------------------------------------------------------------------------------

void EventSystem::SetSelectedGameObject(GameObject* go) {
  if (selecting_) {
    Log::Warning("Attempting to select '{}' while already selecting an object", go ? go->name : "nothing");
    return;
  }
  GameObject* old = selected();
  if (old == go) return;
  // While this is set, a handler that asks for another selection is refused, so a change cannot
  // nest inside itself.
  selecting_ = true;
  Ref<Component> alive(this);
  ExecuteEvent<IDeselectHandler>(old, [](IDeselectHandler* h) { h->OnDeselect(); });
  if (!alive) return;
  // Assigned between the two events: during OnDeselect selected() is still the old object, and
  // during OnSelect it is already the new one.
  currentSelectedGameObject = go;
  ExecuteEvent<ISelectHandler>(go, [](ISelectHandler* h) { h->OnSelect(); });
  if (alive) selecting_ = false;
}

// ---- what lies under a pointer ------------------------------------------------------------------

bool EventSystem::IsPointerOverUI(Vec2 screenPoint) { return RaycastTop(screenPoint) != nullptr; }

bool EventSystem::IsPointerOverGameObject() const { return IsPointerOverGameObject(-1); }

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
  // Any negative id means the mouse, not just -1.
  if (pointerId < 0) return IsPointerOverUI(Input::mousePosition());
  for (const Touch& t : Input::touches())
    if (t.fingerId == pointerId) return IsPointerOverUI(t.position);
  return false;
}

const PointerEventData* EventSystem::PointerData(int pointerId) const {
  auto it = pointers_.find(pointerId);
  return it == pointers_.end() ? nullptr : &it->second;
}

// ---- pointer events -----------------------------------------------------------------------------
// Handlers get a copy of the pointer's state, stored back afterwards, so one that presses or
// releases another pointer (or this one) cannot leave us holding a dangling entry.

void EventSystem::PointerDown(Vec2 p, int pointerId) {
  if (pointers_.count(pointerId)) PointerCancel(pointerId);  // a down without its up: end the old one
  Ref<Component> alive(this);
  PointerEventData e;
  e.pointerId = pointerId;
  e.position = e.pressPosition = p;
  GameObject* hit = RaycastTop(p);
  e.pointerCurrentRaycast = e.pointerPressRaycast = RaycastResult{hit, p};
  e.eligibleForClick = true;
  // Pressing outside the selected control deselects it, empty space included.
  if (FindEventReceiver<ISelectHandler>(hit) != selected()) SetSelectedGameObject(nullptr);
  if (!alive) return;
  GameObject* pressed = ExecuteEventUpward<IPointerDownHandler>(hit, [&](IPointerDownHandler* h) { h->OnPointerDown(e); });
  if (!alive) return;
  // When no object handles the press itself, the click receiver is remembered instead, so that
  // Release can still match it for a click.
  if (!pressed) pressed = FindEventReceiver<IPointerClickHandler>(hit);
  e.pointerPress = pressed;
  e.pointerDrag = FindEventReceiver<IDragHandler>(hit);
  // Stored only after the down handlers have run, so a PointerUp for this id from inside one of
  // them does not find this press.
  pointers_[pointerId] = e;
}

void EventSystem::PointerMove(Vec2 p, int pointerId) {
  auto it = pointers_.find(pointerId);
  if (it == pointers_.end()) return;
  Ref<Component> alive(this);
  PointerEventData e = it->second;
  e.delta = p - e.position;
  e.position = p;
  e.pointerCurrentRaycast = RaycastResult{RaycastTop(p), p};
  GameObject* drag = e.pointerDrag.Get();
  // With the default threshold of 10, a press at (100, 100) moved to (106, 108) has travelled
  // exactly 10 and starts a drag. Distance is measured from the press, so slow small moves add up.
  if (drag && !e.dragging && (p - e.pressPosition).Length() >= static_cast<float>(pixelDragThreshold)) {
    e.dragging = true;
    ExecuteEvent<IBeginDragHandler>(drag, [&](IBeginDragHandler* h) { h->OnBeginDrag(e); });
    if (!alive) return;
    // A drag taken by another object than the press ends the press without a click.
    if (GameObject* press = e.pointerPress.Get(); press && press != drag) {
      ExecuteEvent<IPointerUpHandler>(press, [&](IPointerUpHandler* h) { h->OnPointerUp(e); });
      if (!alive) return;
      // The press has had its pointer-up, so clearing it keeps Release from sending a second one.
      e.pointerPress.Reset();
      e.eligibleForClick = false;
    }
  }
  // The target is read again because OnBeginDrag may have destroyed it. The move that begins a
  // drag also delivers its first OnDrag.
  if (e.dragging && (drag = e.pointerDrag.Get()))
    ExecuteEvent<IDragHandler>(drag, [&](IDragHandler* h) { h->OnDrag(e); });
  if (!alive) return;
  // A handler may have released this pointer; writing the copy back regardless would bring it to
  // life again.
  if (pointers_.count(pointerId)) pointers_[pointerId] = e;
}

void EventSystem::PointerUp(Vec2 p, int pointerId) {
  auto it = pointers_.find(pointerId);
  if (it == pointers_.end()) return;
  PointerEventData e = it->second;
  // Removed before any handler runs, so a nested release of the same pointer finds nothing and the
  // events are not sent twice.
  pointers_.erase(it);
  e.delta = p - e.position;
  e.position = p;
  e.pointerCurrentRaycast = RaycastResult{RaycastTop(p), p};
  Release(e, true);
}

void EventSystem::PointerCancel(int pointerId) {
  auto it = pointers_.find(pointerId);
  if (it == pointers_.end()) return;
  PointerEventData e = it->second;
  pointers_.erase(it);
  Release(e, false);
}

// Sends pointer-up, then the click if there is one, then the end of the drag. The pressed object
// is read again before the click, since its pointer-up handler may have destroyed it.
void EventSystem::Release(PointerEventData& e, bool click) {
  Ref<Component> alive(this);
  GameObject* press = e.pointerPress.Get();
  ExecuteEvent<IPointerUpHandler>(press, [&](IPointerUpHandler* h) { h->OnPointerUp(e); });
  if (!alive) return;
  // A click needs the release over the control that took the press.
  if (click && e.eligibleForClick && (press = e.pointerPress.Get()) &&
      FindEventReceiver<IPointerClickHandler>(e.pointerCurrentRaycast.gameObject.Get()) == press)
    ExecuteEvent<IPointerClickHandler>(press, [&](IPointerClickHandler* h) { h->OnPointerClick(e); });
  if (!alive) return;
  // Only a drag that passed the threshold gets an end event; a short press never sent a begin.
  if (GameObject* drag = e.pointerDrag.Get(); drag && e.dragging) {
    ExecuteEvent<IEndDragHandler>(drag, [&](IEndDragHandler* h) { h->OnEndDrag(e); });
    e.dragging = false;
  }
}

void EventSystem::Tap(Vec2 p) {
  const int kScriptPointer = -100;  // apart from the mouse and the fingers
  // No move comes between the two calls, so a tap cannot begin a drag.
  PointerDown(p, kScriptPointer);
  PointerUp(p, kScriptPointer);
}

// ---- frame --------------------------------------------------------------------------------------

void EventSystem::Update() {
  // Enabled systems other than the current one do nothing here, which keeps input from being
  // handled twice.
  if (current() != this) return;
  Ref<Component> alive(this);
  if (processDeviceInput) {
    ProcessMouse();
    if (!alive) return;
    ProcessTouches();
    if (!alive) return;
  }
  if (sendNavigationEvents) ProcessNavigation();
}

void EventSystem::ProcessMouse() {
  Vec2 at = Input::mousePosition();
  if (Input::GetMouseButtonDown(0)) PointerDown(at, -1);
  else if (Input::GetMouseButtonUp(0)) PointerUp(at, -1);
  else if (Input::GetMouseButton(0) && at != lastMouse_) PointerMove(at, -1);
  lastMouse_ = at;
}

void EventSystem::ProcessTouches() {
  std::vector<Touch> touches = Input::touches();
  for (const Touch& t : touches) {
    switch (t.phase) {
      case TouchPhase::Began: PointerDown(t.position, t.fingerId); break;
      case TouchPhase::Moved: PointerMove(t.position, t.fingerId); break;
      case TouchPhase::Stationary: break;
      case TouchPhase::Ended: PointerUp(t.position, t.fingerId); break;
      case TouchPhase::Canceled: PointerCancel(t.fingerId); break;
    }
  }
}

bool EventSystem::Navigate(Vec2 direction) {
  GameObject* sel = selected();
  // Active components of the selected object get the direction first, and one that returns true
  // from OnMove uses it up, so the selection stays put. Otherwise the selection moves to the
  // neighbour that FindSelectable gives.
  if (sel && sel->activeInHierarchy())
    for (auto& c : sel->components())
      if (auto* m = dynamic_cast<IMoveHandler*>(c.get()); m && c->isActiveAndEnabled() && m->OnMove(direction)) return true;
  Selectable* from = sel ? sel->GetComponent<Selectable>() : nullptr;
  Selectable* to = from ? from->FindSelectable(direction) : nullptr;
  if (!to) return false;
  SetSelectedGameObject(to->gameObject());
  return true;
}

void EventSystem::Submit() {
  ExecuteEvent<ISubmitHandler>(selected(), [](ISubmitHandler* h) { h->OnSubmit(); });
}

void EventSystem::ProcessNavigation() {
  Vec2 raw{horizontalAxis.empty() ? 0.f : Input::GetAxisRaw(horizontalAxis),
           verticalAxis.empty() ? 0.f : Input::GetAxisRaw(verticalAxis)};
  if (Approximately(raw.x, 0) && Approximately(raw.y, 0)) {
    // Letting go of the axes resets the count, so the next push moves at once instead of waiting
    // for a repeat.
    consecutiveMoves_ = 0;
  } else {
    // Reduced to one axis, the stronger one, with ties going to the horizontal: (0.5, -0.5)
    // becomes (1, 0).
    Vec2 dir = std::abs(raw.x) >= std::abs(raw.y) ? Vec2{raw.x > 0 ? 1.f : -1.f, 0} : Vec2{0, raw.y > 0 ? 1.f : -1.f};
    double now = Time::unscaledTime();
    bool same = dir == lastMove_ && consecutiveMoves_ > 0;
    // With the defaults, a held direction moves at once, again after 0.5 seconds, and then about
    // every 0.1 seconds. The lower bound on the rate avoids dividing by zero.
    double wait = consecutiveMoves_ == 1 ? repeatDelay : 1.0 / std::max(inputActionsPerSecond, 0.001f);
    if (!same || now > lastMoveTime_ + wait) {
      // A new direction skips the wait and starts its own count, so its first repeat gets the long
      // delay again.
      if (!same) consecutiveMoves_ = 0;
      Navigate(dir);
      ++consecutiveMoves_;
      lastMoveTime_ = now;
      lastMove_ = dir;
    }
  }
  // Checked after navigation, so when both happen in one frame the newly selected control gets the
  // submit.
  if (!submitButton.empty() && Input::GetButtonDown(submitButton)) Submit();
}

MURK_REGISTER(EventSystem)

}  // namespace engine
