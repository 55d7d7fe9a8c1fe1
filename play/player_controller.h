/*
 * Declares the player component with its state in reflected public fields, so a scene can preset
 * them and other parts can read or change them. The fields are of three kinds: references given by
 * the scene or found in Awake and Start, tuning numbers, and running state that Update and
 * FixedUpdate rewrite. The lock flags decide how much of a frame's work is done. Stance, charge
 * and ground are best changed through their methods, which also bring the speed, bars, flags and
 * clips that go with them into line.
 */
#pragma once
// The player's body in first person: look within pitch limits, walk, run and crouch on a capsule,
// stamina and battery with their bars, footsteps by ground, breathing while a stalker sees him,
// the health relay to ScreenDamage, the jump-scare deaths, the end-of-level reward and the radar.
#include <string>
#include <vector>

#include "engine/animation/animation_player.h"
#include "engine/animation/animator.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/character_controller.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "play/ground_type.h"
#include "play/screen_damage.h"

class GameControll;

class PlayerController : public engine::Component {
  MURK_COMPONENT(PlayerController, engine::Component)
 public:
  using GroundType = ::GroundType;

  MURK_FIELD(bool, lockedCamera) = false;
  // Skips Move as a whole; looking, the stance buttons, stamina and battery go on.
  MURK_FIELD(bool, lockedMovement) = false;
  MURK_FIELD(bool, lockOnlyControl) = false;
  MURK_FIELD(engine::Ref<GameControll>, gameControll);
  // The key-item slot inventory on the player object; found by its type name at creation.
  MURK_FIELD(engine::Ref<engine::Component>, inventory);
  // This and runSpeed come from the scene until the saved Speed_Level reaches 2, and from
  // ApplyStats after that.
  MURK_FIELD(float, walkSpeed) = 0;
  MURK_FIELD(float, runSpeed) = 0;
  MURK_FIELD(float, crouchSpeed) = 0;
  // Halts look, movement, stance, stamina and battery alike; breathing and the health copy go on.
  MURK_FIELD(bool, locked) = false;
  MURK_FIELD(bool, lockedByDying) = false;
  MURK_FIELD(engine::Ref<engine::CharacterController>, characterController);
  // The speed in force, picked from the three above when the stance or run state changes. A new
  // walkSpeed or runSpeed is felt only at the next such change.
  MURK_FIELD(float, moveSpeed) = 0;
  MURK_FIELD(bool, playerMoving) = false;
  MURK_FIELD(bool, m_enemySeePlayer) = false;
  MURK_FIELD(bool, finishedGame) = false;
  MURK_FIELD(bool, beingRewarded) = false;
  // Update reads the health through this one; damage and healing go through screenDamage, which
  // Start looks up.
  MURK_FIELD(engine::Ref<ScreenDamage>, script);
  MURK_FIELD(float, maxHealth) = 0;
  // A copy refreshed from script on each Update while that is set; writing it leaves the real
  // health as it is.
  MURK_FIELD(float, currentHealth) = 0;
  MURK_FIELD(engine::Ref<engine::Image>, healthScreen);
  MURK_FIELD(engine::Ref<engine::Image>, adsHealth);
  MURK_FIELD(bool, canHitPlayer) = false;
  // The velocity last seen while moving, kept when he stops; FixedUpdate uses its horizontal part
  // to tell steps from falling.
  MURK_FIELD(engine::Vec3, moveDirection);
  MURK_FIELD(engine::Ref<engine::GameObject>, rewardPanel);
  MURK_FIELD(engine::Ref<engine::Text>, goldReward);
  MURK_FIELD(engine::Ref<engine::Text>, gemReward);
  MURK_FIELD(engine::Ref<engine::GameObject>, rope);
  MURK_FIELD(bool, hasRope) = false;
  MURK_FIELD(engine::Ref<engine::Button>, interactBT);
  MURK_FIELD(bool, hasFlashlight) = false;
  MURK_FIELD(engine::Ref<engine::Image>, m_batteryBar);
  MURK_FIELD(engine::Ref<engine::GameObject>, flashlightONIMG);
  MURK_FIELD(float, m_battery) = 100;
  MURK_FIELD(float, m_maxBattery) = 100;
  // Charge lost per second while the light is on: 2 would empty a battery of 100 in 50 seconds.
  MURK_FIELD(float, m_batteryConsumptionSpeed) = 0;
  MURK_FIELD(engine::Ref<engine::GameObject>, flashlightObject);
  MURK_FIELD(engine::Ref<engine::Image>, adsFlashlight);
  MURK_FIELD(engine::Ref<engine::GameObject>, adsRadar);
  MURK_FIELD(engine::Ref<engine::GameObject>, flashlightButton);  // a transform in the scene
  // Set when the charge runs out. While it is set, SetFlashlight asks for a rewarded ad instead of
  // switching the light.
  MURK_FIELD(bool, noBattery) = false;
  // Seconds. From Radar_Level 2 it is computed, there as (60 - 30) / 9 + 60 = 63.
  MURK_FIELD(float, radarDuration) = 35;
  MURK_FIELD(bool, radarActive) = false;
  // This and the gems below are the amounts of the latest reward panel, held so that RewardFinal
  // can grant them a second time.
  MURK_FIELD(int, currentGoldReward) = 0;
  MURK_FIELD(int, currentGemsReward) = 0;
  MURK_FIELD(engine::Ref<engine::Image>, m_staminaBar);
  MURK_FIELD(engine::Ref<engine::GameObject>, m_runArrownImage);
  MURK_FIELD(float, m_stamina) = 100;
  MURK_FIELD(float, m_maxStamina) = 100;
  MURK_FIELD(bool, m_unlimitedStamina) = false;
  MURK_FIELD(float, m_staminaConsumptionSpeed) = 0;
  MURK_FIELD(float, m_staminaRecoverySpeed) = 0;
  // Exhaustion: set when stamina reaches zero and cleared only when it is full again.
  MURK_FIELD(bool, m_staminaRecovery) = false;
  // A switch, not a held key; it can be true while he crouches or stands still.
  MURK_FIELD(bool, m_running) = false;
  MURK_FIELD(float, mouseSensetivity) = 0;
  // The player's setting "InvertLook": pushing the mouse or stick up looks down.
  MURK_FIELD(bool, invertLook) = false;
  MURK_FIELD(engine::Ref<engine::GameObject>, cameraTransform);  // the camera, a child of the body
  // Pitch summed up since Awake, which sets it to zero, so the camera should begin level.
  MURK_FIELD(float, clampX) = 0;
  MURK_FIELD(float, clampY) = 0;
  // The body speed at which the bob plays at its normal rate: with 3, running at 6 plays it twice
  // as fast.
  MURK_FIELD(int, cameraAnimSpeed) = 3;
  MURK_FIELD(engine::Ref<engine::AnimationPlayer>, cameraAnimation);
  MURK_FIELD(std::string, cameraHitAnimName);
  MURK_FIELD(std::string, cameraIdleAnimName);
  MURK_FIELD(std::string, cameraMoveAnimName);
  MURK_FIELD(float, lerpSpeed) = 10;
  MURK_FIELD(float, normalHeight) = 0;
  MURK_FIELD(float, crouchHeight) = 0;
  MURK_FIELD(float, cameraNormalOffset) = 0;
  MURK_FIELD(float, cameraCrouchOffset) = 0;
  MURK_FIELD(engine::LayerMask, obstacleLayers);
  MURK_FIELD(engine::Vec2, clampXaxis);  // (min, max) degrees
  MURK_FIELD(engine::Vec2, clampYaxis);
  MURK_FIELD(bool, crouch) = false;
  MURK_FIELD(bool, flashlight) = false;
  MURK_FIELD(engine::Ref<engine::Image>, levelPanel);
  MURK_FIELD(engine::Ref<engine::Text>, levelText);
  MURK_FIELD(engine::Ref<engine::Button>, upStair);
  MURK_FIELD(engine::Ref<engine::Button>, downStair);
  MURK_FIELD(engine::Ref<engine::AudioSource>, m_breathAS);
  MURK_FIELD(engine::AudioClipRef, flashlightSoundOn);
  MURK_FIELD(engine::AudioClipRef, flashlightSoundOff);
  MURK_FIELD(engine::Ref<engine::AudioSource>, flashlightAS);
  MURK_FIELD(engine::AudioClipRef, damageSound);
  MURK_FIELD(engine::Ref<engine::AudioListener>, playerAL);
  MURK_FIELD(std::vector<engine::AudioClipRef>, scarySounds);
  MURK_FIELD(engine::Ref<engine::AudioSource>, scaryAS);
  MURK_FIELD(engine::Ref<engine::AudioSource>, damageAS);
  MURK_FIELD(engine::Ref<engine::Image>, almondIcon);
  MURK_FIELD(engine::Ref<engine::Image>, radarIcon);
  MURK_FIELD(engine::Ref<engine::Image>, batteryIcon);
  MURK_FIELD(engine::Ref<engine::Text>, almondQuantity);
  MURK_FIELD(engine::Ref<engine::Text>, radarItemQuantity);
  MURK_FIELD(engine::Ref<engine::Text>, batteryQuantity);
  MURK_FIELD(engine::Ref<engine::GameObject>, itemHoldPosition);  // a transform in the scene
  // The item in the player's hands (an ItemObject), set and cleared by the item.
  MURK_FIELD(engine::Ref<engine::Component>, currentItem);
  MURK_FIELD(std::string, currentItemCode);
  MURK_FIELD(engine::Ref<engine::GameObject>, itemDropPosition);  // a transform in the scene
  MURK_FIELD(engine::Ref<engine::GameObject>, itemDropButton);
  MURK_FIELD(engine::AudioClipRef, dyingSound);
  MURK_FIELD(engine::Ref<engine::AudioSource>, theAudioSourceOld);
  MURK_FIELD(engine::Ref<engine::Animator>, m_TPS_Player);
  MURK_FIELD(engine::Ref<ScreenDamage>, screenDamage);
  MURK_FIELD(engine::Ref<engine::GameObject>, jumpscareVideo);
  // The radius for scattering enemies. It bounds both the random offset and the search for a place
  // on the mesh, so an enemy can also land close by.
  MURK_FIELD(float, distanceAwayFromPlayer) = 70;
  // The flashlight (FlashlightNew); it registers itself here when created.
  MURK_FIELD(engine::Ref<engine::Component>, flashlightNew);
  MURK_FIELD(float, iVolume) = 0;
  // Distance walked so far; a step falls due when it passes m_NextStep.
  MURK_FIELD(float, m_StepCycle) = 0;
  MURK_FIELD(float, m_NextStep) = 0;
  MURK_FIELD(engine::Vec3, hitPointNormal);
  MURK_FIELD(std::vector<engine::AudioClipRef>, m_FootstepSounds);
  MURK_FIELD(float, volume) = 0;
  MURK_FIELD(float, m_StepInterval) = 0;
  // Name of the ground whose clips are loaded. Two GroundTypes sharing a name count as one, and a
  // change between them loads nothing.
  MURK_FIELD(std::string, currentGround);
  MURK_FIELD(float, iSprintBobSpeed) = 0;
  MURK_FIELD(float, iSprintBobAmount) = 0;
  MURK_FIELD(engine::Ref<engine::AudioSource>, m_AudioSource);
  MURK_FIELD(std::vector<GroundType>, GroundTypes);  // entry 0 is the default ground

  void SetRun();
  MURK_OP(SetRun)
  void SetCrouch();
  MURK_OP(SetCrouch)
  void SetFlashlight();
  MURK_OP(SetFlashlight)
  void adsHeal();
  MURK_OP(adsHeal)
  void CallRadar();
  MURK_OP(CallRadar)
  void CallAdsReward();
  MURK_OP(CallAdsReward)
  void AdsHealCallback();
  MURK_OP(AdsHealCallback)
  void AdsRadar();
  MURK_OP(AdsRadar)
  void AdsFlashlight();
  MURK_OP(AdsFlashlight)
  // The battery at charge (a charge above the maximum drains first), its empty prompt hidden and
  // its bar green again.
  void RechargeBattery(float charge);
  void RewardFinal();
  MURK_OP(RewardFinal)
  void Damage(int dmg);
  MURK_OP(Damage)
  void SmilerDeath();
  MURK_OP(SmilerDeath)
  void RunLifeDeath();
  MURK_OP(RunLifeDeath)
  void Death();
  MURK_OP(Death)
  void RewardPlayerPanel();
  MURK_OP(RewardPlayerPanel)
  void DoubleReward(int randomGold, int randomGems);
  void ScaryNoise();
  MURK_OP(ScaryNoise)
  void DropItem();
  MURK_OP(DropItem)
  void HandleButtonDrop();
  MURK_OP(HandleButtonDrop)
  void HideLevelScreen();
  MURK_OP(HideLevelScreen)
  void ApplyStats();
  MURK_OP(ApplyStats)
  float CheckDistance();
  MURK_OP(CheckDistance)
  void ClampXAxis(float value);
  MURK_OP(ClampXAxis)
  void ClampYAxis(float value);
  MURK_OP(ClampYAxis)
  void SetGroundType(GroundType g);
  MURK_OP(SetGroundType)

  // Timed sequences.
  engine::Task radarTimer();
  MURK_OP(radarTimer)
  engine::Task rewardTimer();
  MURK_OP(rewardTimer)
  engine::Task SmilerJumpscare();
  MURK_OP(SmilerJumpscare)
  engine::Task RunLifeJumpscare();
  MURK_OP(RunLifeJumpscare)

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void OnControllerColliderHit(const engine::ControllerColliderHit& hit) override;

 private:
  void Breathing(float dt);
  void Look(float dt);
  void Move(float dt);
  void HeightAndButtons(float dt);
  void Stamina(float dt);
  void Battery(float dt);
  void PlayFootStepAudio();
  void ScatterEnemies();
  void SetBodyVelocityAnimator(float h, float v, float dt);
  float BodySpeed() const;
  // The callback is a member without arguments, so the amounts it needs travel in fields, as
  // currentGoldReward does.
  void RequestReward(void (PlayerController::*callback)());
  // Needed beside lockedByDying, which this death does not raise, to keep it from starting twice
  // during the scare.
  bool runDeathPlaying_ = false;
};
