#pragma once
// The jump scare on the player's screen: when its panel comes up, the grinning face rushes out of
// the dark at the camera (its size grows as one over its closing distance), shakes as it fills the
// view, and the shriek plays at once.
#include "engine/audio/audio_source.h"
#include "engine/scene/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_rect.h"

class JumpscareFace : public engine::Component {
  MURK_COMPONENT(JumpscareFace, engine::Component)
 public:
  MURK_FIELD(engine::Ref<engine::UIRect>, face);
  MURK_FIELD(engine::Ref<engine::Image>, flash);  // the panel's backdrop, red at the moment of the scare
  MURK_FIELD(engine::Ref<engine::AudioSource>, screamAS);
  MURK_FIELD(engine::AudioClipRef, scream);
  MURK_FIELD(float, rushTime) = 0.4f;      // seconds from far away to the camera
  MURK_FIELD(float, startDistance) = 9;    // metres
  MURK_FIELD(float, endDistance) = 0.35f;
  MURK_FIELD(float, faceSize) = 0.3f;      // half the screen's height a face fills at one metre
  MURK_FIELD(float, shake) = 0.012f;       // of the screen, at the closest
  MURK_FIELD(float, elapsed) = 0;

  // Half of the screen's height that the face covers `seconds` into the scare.
  float HalfSizeAt(float seconds) const;

  void OnEnable() override;
  void Update() override;
};
