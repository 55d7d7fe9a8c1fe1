#pragma once
// Pointer and selection events, and the interfaces components implement to receive them. The
// event system finds receivers with dynamic_cast, so any component can take part:
//
//   class Pad : public engine::Component, public engine::IDragHandler { ... };
#include "engine/base/math.h"
#include "engine/scene/object.h"

namespace engine {

class GameObject;

struct RaycastResult {
  Ref<GameObject> gameObject;  // the top-most widget hit, or empty
  Vec2 screenPosition;
};

struct PointerEventData {
  int pointerId = -1;  // -1 the mouse, otherwise a touch's finger id
  Vec2 position;       // screen pixels from the bottom-left
  Vec2 delta;          // since the previous event of this pointer
  Vec2 pressPosition;
  RaycastResult pointerCurrentRaycast;
  RaycastResult pointerPressRaycast;
  Ref<GameObject> pointerPress;  // took the press; receives up and click
  Ref<GameObject> pointerDrag;   // receives the drag once the pointer has moved far enough
  bool dragging = false;
  bool eligibleForClick = false;
};

class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(PointerEventData& e) = 0;
};
class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(PointerEventData& e) = 0;
};
class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(PointerEventData& e) = 0;
};
class IBeginDragHandler {
 public:
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(PointerEventData& e) = 0;
};
class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnDrag(PointerEventData& e) = 0;
};
class IEndDragHandler {
 public:
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(PointerEventData& e) = 0;
};
class ISelectHandler {
 public:
  virtual ~ISelectHandler() = default;
  virtual void OnSelect() = 0;
};
class IDeselectHandler {
 public:
  virtual ~IDeselectHandler() = default;
  virtual void OnDeselect() = 0;
};
// The submit button (Return) on the selected control.
// The keyboard or a pad's navigation on the selected control; true when the control took it
// (a slider moves its value along its own axis) and the selection should stay.
class IMoveHandler {
 public:
  virtual ~IMoveHandler() = default;
  virtual bool OnMove(Vec2 direction) = 0;
};
class ISubmitHandler {
 public:
  virtual ~ISubmitHandler() = default;
  virtual void OnSubmit() = 0;
};

}  // namespace engine
