#pragma once
// The first-play walk through the controls (look, then walk) and the two one-time hints. What was
// done is kept in the PreferenceStore ("Tutorial", "Hint"), so it never comes back after a restart.
#include "engine/scene/game_object.h"
#include "play/player_controller.h"

class TutorialManager : public engine::Component {
  MURK_COMPONENT(TutorialManager, engine::Component)
 public:
  MURK_FIELD(engine::Ref<engine::GameObject>, playerCamera);
  MURK_FIELD(engine::Ref<PlayerController>, playerController);
  MURK_FIELD(engine::Ref<engine::GameObject>, firstTutorialWindow);
  MURK_FIELD(engine::Ref<engine::GameObject>, secondTutorialWindow);
  MURK_FIELD(engine::Ref<engine::GameObject>, thirdTutorialWindow);
  MURK_FIELD(engine::Ref<engine::GameObject>, hint1);
  MURK_FIELD(engine::Ref<engine::GameObject>, hint2);
  MURK_FIELD(engine::Quat, initialCameraRotation);
  MURK_FIELD(engine::Vec3, initialPlayerPosition);
  MURK_FIELD(bool, hasCameraMoved) = false;
  MURK_FIELD(bool, didTutorial) = false;
  MURK_FIELD(bool, didHints) = false;

  // The view must turn by more than this, and the player walk farther than this, to go on.
  static constexpr float kTurnDegrees = 10;
  static constexpr float kWalkDistance = 1.0f;
  static constexpr float kUnlockDelay = 0.2f;
  static constexpr float kWindowTime = 5;

  // The argument is switched off when the hint closes (normally the volume that showed it).
  void ShowHint1(engine::GameObject* hint1Collider);
  MURK_OP(ShowHint1)
  void ShowHint2(engine::GameObject* hint1Collider);
  MURK_OP(ShowHint2)

  void OnEnable() override;

 private:
  engine::Task TutorialSequence();
  engine::Task CloseTutorial();
  engine::Task CloseHint(engine::Ref<engine::GameObject> toHide);
};
