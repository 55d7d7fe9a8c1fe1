#pragma once
// What every drawn widget shares: colour, a cross-fade opacity on top of the colour's alpha, and
// whether it catches pointer hits. Abstract: add an Image or a Text.
#include "engine/base/math.h"
#include "engine/scene/game_object.h"

namespace engine {

class UIRect;

class Graphic : public Component {
  MURK_COMPONENT(Graphic, Component)
 public:
  MURK_FIELD(Color, color);
  MURK_FIELD(float, opacity) = 1;          // cross-fade alpha, 0..1
  MURK_FIELD(bool, raycastTarget) = true;  // catches pointer hits (even when fully transparent)
  MURK_FIELD(Color, tint);                 // set by a Selectable's colour transition

  // Fades opacity to alpha (clamped to 0..1) over duration seconds, in game time or, with
  // ignoreTimeScale, in real time so that it also runs while the game is paused. A duration of 0,
  // or a widget that is not active, takes the value at once. A new fade replaces a running one;
  // disabling the widget stops it where it is.
  void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);
  bool IsFading() const { return fading_; }
  // Colour times tint, with the alpha also times opacity: what the drawing step uses.
  Color DrawColor() const;

  // Its rectangle, added with the widget when the object has none.
  UIRect* uiRect() const;

  void Awake() override;
  void OnDisable() override { fading_ = false; }

  // Called by the UI system once a frame, after Update and the timed sequences.
  void AdvanceFade();

 protected:
  Graphic() = default;

 private:
  float fadeFrom_ = 0, fadeTo_ = 0, fadeDuration_ = 0, fadeElapsed_ = 0;
  bool fadeRealTime_ = false, fading_ = false;
};

}  // namespace engine
