#pragma once
// The child the father comes home to. `baby` waits in the family house: he can be cheered up, and
// he cries when his father tries to leave. `baby1` waits at the end of the Underhalls: meeting him
// fades the world to white, shows the end text and goes back to the menu.
#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"

class baby : public engine::Component {
  MURK_COMPONENT(baby, engine::Component)
 public:
  MURK_FIELD(engine::AudioClipRef, happySound);
  MURK_FIELD(engine::Ref<engine::AudioSource>, babyAS);
  MURK_FIELD(engine::Ref<engine::GameObject>, player);
  MURK_FIELD(engine::Ref<engine::GameObject>, babyChar);
  MURK_FIELD(engine::Ref<engine::Animator>, babyanim);
  MURK_FIELD(engine::Ref<engine::Button>, playerInteract);
  MURK_FIELD(engine::Ref<engine::GameObject>, controlGAME);
  MURK_FIELD(engine::Ref<engine::GameObject>, babyCollider);
  MURK_FIELD(engine::Ref<engine::GameObject>, triedLeave);
  MURK_FIELD(engine::Ref<engine::GameObject>, foodKitchen);

  void HappyBaby();
  MURK_OP(HappyBaby)
  void DaddyComeback();
  MURK_OP(DaddyComeback)
  void TriedToLeave();
  MURK_OP(TriedToLeave)
  void ReturnEscape();
  MURK_OP(ReturnEscape)

  void OnTriggerEnter(engine::Collider* other) override;

 private:
  engine::Task ReturnToMenu();
  bool comeback_ = false;
};

class baby1 : public engine::Component {
  MURK_COMPONENT(baby1, engine::Component)
 public:
  MURK_FIELD(engine::AudioClipRef, happySound);
  MURK_FIELD(engine::Ref<engine::AudioSource>, babyAS);
  MURK_FIELD(engine::Ref<engine::GameObject>, babyChar);
  MURK_FIELD(engine::Ref<engine::Animator>, babyanim);
  MURK_FIELD(engine::Ref<engine::GameObject>, player);
  MURK_FIELD(engine::Ref<engine::Button>, playerInteract);
  MURK_FIELD(engine::Ref<engine::GameObject>, controlGAME);
  MURK_FIELD(engine::Ref<engine::AudioSource>, endGame);

  // The ending: the music alone, then the end text, then the menu. Real seconds, so a pause
  // cannot hold the player on the white screen.
  static constexpr float kMusicTime = 10;
  static constexpr float kEndTextTime = 15;
  static constexpr int kEndTextSize = 30;
  static constexpr int kLevelTitleSize = 200;
  static constexpr float kEndTipTime = 5;

  void Interaction();
  MURK_OP(Interaction)
  void DaddyComeback();
  MURK_OP(DaddyComeback)
  void HappyBaby();
  MURK_OP(HappyBaby)
  void TriedToLeave();
  MURK_OP(TriedToLeave)
  void ReturnEscape();
  MURK_OP(ReturnEscape)

  engine::Task WaitMenu();
  engine::Task LoadYourAsyncScene();

  void Awake() override;
  void Start() override;
  void OnTriggerEnter(engine::Collider* other) override;
  void OnTriggerExit(engine::Collider* other) override;

 private:
  void FindActors();
  bool ending_ = false;
};

// The white fade of the father's homecoming, in real seconds.
inline constexpr float kHomecomingFadeTime = 8;
