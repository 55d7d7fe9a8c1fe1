#pragma once
// Components the UI tests receive events with.
#include <string>
#include <vector>

#include "engine/input/input.h"
#include "engine/ui/event_system.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/ui_rect.h"

namespace engine::test {

// Records pointer events with the pointer converted to its own local point, as a joystick pad does.
class DragPad : public Component,
                public IPointerDownHandler,
                public IPointerUpHandler,
                public IBeginDragHandler,
                public IDragHandler,
                public IEndDragHandler {
  MURK_COMPONENT(DragPad, Component)
 public:
  struct Event {
    std::string what;
    Vec2 local;
    bool operator==(const Event&) const = default;
  };
  std::vector<Event> events;

  void OnPointerDown(PointerEventData& e) override { Record("down", e); }
  void OnPointerUp(PointerEventData& e) override { Record("up", e); }
  void OnBeginDrag(PointerEventData& e) override { Record("begin", e); }
  void OnDrag(PointerEventData& e) override { Record("drag", e); }
  void OnEndDrag(PointerEventData& e) override { Record("end", e); }

 private:
  void Record(const char* what, const PointerEventData& e) {
    Vec2 local{-1e9f, -1e9f};
    ScreenPointToLocalPointInRectangle(GetComponent<UIRect>(), e.position, local);
    events.push_back({what, local});
  }
};

// Counts taps that reach the world: touches that began this frame away from the interface.
class WorldTapper : public Component {
  MURK_COMPONENT(WorldTapper, Component)
 public:
  int worldTaps = 0;
  void Update() override {
    EventSystem* es = EventSystem::current();
    for (const Touch& t : Input::touches())
      if (t.phase == TouchPhase::Began && !(es && es->IsPointerOverGameObject(t.fingerId))) ++worldTaps;
  }
};

// Records selection events.
class SelectionProbe : public Component, public ISelectHandler, public IDeselectHandler {
  MURK_COMPONENT(SelectionProbe, Component)
 public:
  std::vector<std::string>* log = nullptr;
  void OnSelect() override { log->push_back(name() + " selected"); }
  void OnDeselect() override { log->push_back(name() + " deselected"); }
};

}  // namespace engine::test
