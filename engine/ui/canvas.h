#pragma once
// The root of a user interface. It fills the screen and scales its widgets from the reference
// resolution they were laid out for to the real screen size.
#include <vector>

#include "engine/base/math.h"
#include "engine/scene/game_object.h"

namespace engine {

class Canvas : public Component {
  MURK_COMPONENT(Canvas, Component)
 public:
  MURK_NESTED_ENUM(ScaleMode, ConstantPixelSize, ScaleWithScreenSize)
  MURK_NESTED_ENUM(ScreenMatchMode, MatchWidthOrHeight, Expand, Shrink)

  MURK_FIELD(ScaleMode, uiScaleMode) = ScaleMode::ScaleWithScreenSize;
  MURK_FIELD(Vec2, referenceResolution) = {1920, 1080};
  MURK_FIELD(ScreenMatchMode, screenMatchMode) = ScreenMatchMode::MatchWidthOrHeight;
  MURK_FIELD(float, matchWidthOrHeight) = 0;  // 0 follows the width, 1 the height, between blends
  MURK_FIELD(float, scaleFactor) = 1;         // for ConstantPixelSize
  MURK_FIELD(int, sortingOrder) = 0;          // higher draws on top of lower
  // A nested canvas that draws as a layer of its own, at its sortingOrder, over or under other
  // canvases (a loading curtain inside the HUD that must cover the whole interface).
  MURK_FIELD(bool, overrideSorting) = false;

  // Screen pixels per canvas unit; a nested canvas uses its root's.
  float ScreenScale() const;
  MURK_OP(ScreenScale)
  bool IsRootCanvas() const;
  // A root canvas, or a nested one with overrideSorting: it is drawn and hit-tested as a layer.
  bool IsLayer() const { return IsRootCanvas() || overrideSorting; }
  // True when this object starts a layer of its own (an enabled canvas that is a layer).
  static bool StartsLayer(const GameObject& go);
  // The objects that start a layer, active and under no switched-off canvas, back to front by
  // sortingOrder (then scene order); an object with two canvases comes once.
  static std::vector<GameObject*> LayersInDrawOrder();
  void Awake() override;  // adds the rectangle its widgets are placed in, when missing
  const Canvas* RootCanvas() const;

  // The window's drawable size in pixels (the window sets it; 1920 x 1080 until then and after
  // World::Reset).
  static Vec2 ScreenSize() { return screenSize_; }
  static void SetScreenSize(Vec2 size);
  static constexpr Vec2 kDefaultScreenSize{1920, 1080};

 private:
  float OwnScale() const;
  static inline Vec2 screenSize_ = kDefaultScreenSize;
};

}  // namespace engine
