#pragma once
// Routes the pointer and the keyboard to the user interface: the selected control, what lies
// under a pointer, press / release / click and drag events, and navigation between controls.
//
// One event system acts at a time: current() is the first enabled one; others stay idle.
// Each frame (Update) it reads the mouse's left button and every touch from Input and turns them
// into pointer events, then moves the selection with the navigation axes and presses the
// selected control with the submit button. Tests and scripts may call the pointer calls directly.
#include <map>
#include <string>

#include "engine/scene/game_object.h"
#include "engine/ui/pointer_events.h"

namespace engine {

class EventSystem : public Component {
  MURK_COMPONENT(EventSystem, Component)
 public:
  MURK_FIELD(Ref<GameObject>, firstSelectedGameObject);
  // Changed with SetSelectedGameObject, which tells the old and new control.
  MURK_FIELD(Ref<GameObject>, currentSelectedGameObject);
  MURK_FIELD(bool, processDeviceInput) = true;
  MURK_FIELD(bool, sendNavigationEvents) = true;
  // Navigation axes and submit button; the inventory switches the horizontal axis while open.
  MURK_FIELD(std::string, horizontalAxis) = "Horizontal";
  MURK_FIELD(std::string, verticalAxis) = "Vertical";
  MURK_FIELD(std::string, submitButton) = "Submit";
  MURK_FIELD(float, inputActionsPerSecond) = 10;  // navigation repeat while an axis is held
  MURK_FIELD(float, repeatDelay) = 0.5f;          // before the first repeat, real seconds
  MURK_FIELD(int, pixelDragThreshold) = 10;       // pointer travel before a drag begins

  static EventSystem* current();

  // ---- selection ------------------------------------------------------------------------------
  GameObject* selected() const { return currentSelectedGameObject.Get(); }
  // Deselects the old control, then selects the new one (null clears). A selection change asked
  // for while one is being made is refused with a warning.
  void SetSelectedGameObject(GameObject* go);
  MURK_OP(SetSelectedGameObject)
  void ClearSelection() { SetSelectedGameObject(nullptr); }
  MURK_OP(ClearSelection)
  bool alreadySelecting() const { return selecting_; }

  // ---- what lies under a pointer --------------------------------------------------------------
  // True over an active raycast-target widget: the game asks before it treats a tap as a tap on
  // the world. Without an id, the mouse pointer; with one, that touch (false when it is not down).
  bool IsPointerOverGameObject() const;
  bool IsPointerOverGameObject(int pointerId) const;
  static bool IsPointerOverUI(Vec2 screenPoint);

  // ---- pointer events -------------------------------------------------------------------------
  void PointerDown(Vec2 screenPoint, int pointerId = -1);
  void PointerMove(Vec2 screenPoint, int pointerId = -1);
  void PointerUp(Vec2 screenPoint, int pointerId = -1);
  // The pointer went away (a canceled touch): release and end a drag, but no click.
  void PointerCancel(int pointerId);
  // A press and release at one point, for scripts.
  void Tap(Vec2 screenPoint);
  MURK_OP(Tap)
  // The state of a pointer that is down, or null.
  const PointerEventData* PointerData(int pointerId) const;

  // ---- navigation -----------------------------------------------------------------------------
  // Moves the selection one step in a screen direction; false when nothing lies that way.
  bool Navigate(Vec2 direction);
  // Submits the selected control (a button clicks).
  void Submit();
  MURK_OP(Submit)

  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void Update() override;

 private:
  void ProcessMouse();
  void ProcessTouches();
  void ProcessNavigation();
  void Release(PointerEventData& e, bool click);

  std::map<int, PointerEventData> pointers_;
  Vec2 lastMouse_;
  Vec2 lastMove_;
  int consecutiveMoves_ = 0;
  double lastMoveTime_ = 0;
  bool selecting_ = false;
};

}  // namespace engine
