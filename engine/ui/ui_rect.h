#pragma once
// The placement of a widget inside its parent's rectangle: anchors (fractions of the parent),
// a pivot (fraction of itself), the pivot's offset from the anchors, and the size beyond the
// anchors' span. The object's transform scale (x, y) scales it and its children around the pivot;
// its position and rotation are not used. A root canvas's rectangle is the whole screen.
#include "engine/base/math.h"
#include "engine/scene/game_object.h"
#include "engine/ui/rect.h"

namespace engine {

class UIRect : public Component {
  MURK_COMPONENT(UIRect, Component)
 public:
  MURK_FIELD(Vec2, anchorMin) = {0.5f, 0.5f};
  MURK_FIELD(Vec2, anchorMax) = {0.5f, 0.5f};
  MURK_FIELD(Vec2, pivot) = {0.5f, 0.5f};
  MURK_FIELD(Vec2, anchoredPosition);
  MURK_FIELD(Vec2, sizeDelta) = {100, 100};

  // In its own units, relative to the pivot (before scaling).
  Rect rect() const { return ComputeFrame().local; }
  // In screen pixels, for the current screen size.
  Rect ScreenRect() const;
  // [x, y, width, height] of ScreenRect, for scripts.
  Vec4 ScreenRectXYWH() const;
  MURK_OP(ScreenRectXYWH)
  bool ContainsScreenPoint(Vec2 screenPoint) const { return ScreenRect().Contains(screenPoint); }

  // Own units (around the pivot) to screen pixels and back; the way back fails when a scale of 0
  // has collapsed the widget.
  Vec2 LocalToScreen(Vec2 local) const;
  bool ScreenToLocal(Vec2 screenPoint, Vec2& local) const;
  // Moves the pivot to a screen point (a dragged icon following the finger).
  void SetScreenPosition(Vec2 screenPoint);
  MURK_OP(SetScreenPosition)

  // The nearest parent with a rectangle, or null.
  UIRect* ParentRect() const;

 private:
  // local units -> screen pixels: screen = origin + scale * local
  struct Frame {
    Vec2 origin, scale;
    Rect local;
  };
  Frame ComputeFrame() const;
  static Frame ScreenFrame(const GameObject* under);
  Vec2 PivotInParent(const Frame& parent) const;
};

// The form the game's widgets call; false for no rectangle or a collapsed one.
bool ScreenPointToLocalPointInRectangle(const UIRect* rect, Vec2 screenPoint, Vec2& localPoint);

}  // namespace engine
