/*
 * Runs the first-person player from a per-frame Update that handles breathing, then either eases
 * the body animation to rest under a lock or goes through look, move, stance, stamina, battery and
 * the drop button in that order. SetRun, SetCrouch and Stamina share m_running, crouch and
 * moveSpeed and have to keep the three in step. Footsteps run apart in FixedUpdate, fed by the
 * moveDirection that Move stores and the clips that ground contacts choose. Rewarded ads come back
 * through RequestReward. The radar, the reward panel and the level restart are coroutines that
 * clear their guard flag when their wait is over.
 */
#include "play/player_controller.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "core/tags.h"
#include "enemies/enemy_interact_point.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/input/input.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/navigation.h"
#include "engine/physics/physics.h"
#include "engine/scene/event_list.h"
#include "engine/scene/reflection_codecs.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/world.h"
#include "engine/store/cloud_save_store.h"
#include "engine/store/preference_store.h"
#include "engine/time/time.h"
#include "play/game_controll.h"
#include "progression/money_system.h"
#include "services/ads_system_varrel.h"

MURK_REGISTER(PlayerController)

using engine::Color;
using engine::GameObject;
using engine::Input;
using engine::Time;
using engine::Vec3;

namespace {

constexpr Color kGreen{0, 1, 0, 1};
constexpr Color kRed{1, 0, 0, 1};
constexpr float kAnimatorDamping = 0.2f;
constexpr float kMovingSpeed = 0.2f;         // slower than this the body counts as standing
constexpr float kStaminaSpendSpeed = 3.5f;   // running slower than this (into a wall) is free
constexpr float kFootstepSpeed = 0.5f;

template <typename T>
void Show(const engine::Ref<T>& widget, bool on) {
  if (T* w = widget.Get()) {
    if constexpr (std::is_same_v<T, GameObject>) w->SetActive(on);
    else w->gameObject()->SetActive(on);
  }
}

void SetBarColor(const engine::Ref<engine::Image>& bar, Color c) {
  if (engine::Image* b = bar.Get()) b->color = c;
}

// Calls a named operation of a Part that reaches the player by reference (flashlight, held item).
void CallByName(const engine::Ref<engine::Component>& target, const char* what, const char* operation) {
  engine::Component* c = target.Require(what);
  if (!c) return;
  std::string error;
  // Operations are matched by name at run time: renaming Drop or LocalToggleFlashlight in the
  // target's class still compiles and shows up only as this logged error.
  if (!engine::CallOperation(c, operation, engine::OpArg{}, false, nullptr, error))
    engine::Log::Error("PlayerController: {} of {} failed: {}", operation, what, error);
}

// A stat from an upgrade level: (step * L - step) / 9 + base, with the whole-number division.
int Upgraded(int level, int step, int base) { return (step * level - step) / 9 + base; }

}  // namespace

// ---- creation and begin ---------------------------------------------------------------------

void PlayerController::Awake() {
  Show(m_runArrownImage, m_running);
  inventory = gameObject()->GetComponent("Inventory");
  characterController = GetComponent<engine::CharacterController>();
  m_AudioSource = GetComponent<engine::AudioSource>();
  clampX = 0;
  moveSpeed = walkSpeed;
  if (GameControll* gc = gameControll.Require("PlayerController.gameControll"))
    gc->playerBody = GameObject::FindWithTag(Tags::Player);
  ApplyStats();
}

// Runs on each enabling, so a level saved while the player was off takes hold; from level 2 on it
// also refills stamina and battery.
void PlayerController::OnEnable() { ApplyStats(); }

void PlayerController::ApplyStats() {
  // Below level 2 the scene's values stay. Walk speed at level 4 is (12 - 3) / 9 + 4 = 5, while at
  // levels 2 and 3 the whole-number division still gives 4, so it climbs by one for each three
  // levels.
  if (int L = engine::CloudSaveStore::Get("Speed_Level"); L >= 2) {
    walkSpeed = static_cast<float>(Upgraded(L, 3, 4));
    runSpeed = static_cast<float>(Upgraded(L, 3, 6));
    crouchSpeed = static_cast<float>(Upgraded(L, 2, 3));
    // Reached at level 13, where (39 - 3) / 9 + 4 = 8. The bob's rate is divided by this number,
    // so it plays at its normal rate at speed 8.
    if (walkSpeed >= 8) cameraAnimSpeed = 8;
  }
  if (int L = engine::CloudSaveStore::Get("Stamina_Level"); L >= 2) {
    const float capacity = static_cast<float>(Upgraded(L, 50, 100));
    // Stamina is filled along with the new capacity, and recovery scales with it, so a refill from
    // empty takes 10 seconds at each of these levels: at level 10, 150 units at 15 a second.
    m_maxStamina = m_stamina = capacity;
    m_staminaRecoverySpeed = capacity / 10.f;
  }
  if (int L = engine::CloudSaveStore::Get("Radar_Level"); L >= 2)
    radarDuration = static_cast<float>(Upgraded(L, 30, 60));
  if (int L = engine::CloudSaveStore::Get("Battery_Level"); L >= 2)
    m_battery = m_maxBattery = static_cast<float>(Upgraded(L, 50, 100));
}

void PlayerController::Start() {
  canHitPlayer = true;
  if (crouch) SetCrouch();
  engine::DontDestroyOnLoad(gameObject());
  screenDamage = engine::FindObjectOfType<ScreenDamage>();
  crouchSpeed = 3;
  invertLook = engine::PreferenceStore::GetInt("InvertLook", 0) == 1;
}

// ---- every frame ----------------------------------------------------------------------------

void PlayerController::Update() {
  const float dt = Time::deltaTime();
  Breathing(dt);
  if (locked || lockedByDying) {
    if (engine::Animator* a = m_TPS_Player.Get()) {
      a->SetFloat("DirectionY", 0, kAnimatorDamping, dt);
      a->SetFloat("DirectionX", 0, kAnimatorDamping, dt);
      a->SetBool("Crouch", crouch);
      a->SetBool("Run", m_running);
    }
  } else {
    Look(dt);
    Move(dt);
    HeightAndButtons(dt);
    Stamina(dt);
    Battery(dt);
    HandleButtonDrop();
  }
  if (ScreenDamage* health = script.Get()) {
    currentHealth = health->CurrentHealth();
    Show(adsHealth, health->CurrentHealth() < 100);
  }
}

void PlayerController::Breathing(float dt) {
  engine::AudioSource* breath = m_breathAS.Get();
  if (!breath) return;
  // Silence to full takes about 3.3 s while he is seen, at 0.3 a second; full to silence takes 10
  // s once he is not, at 0.1.
  if (!m_enemySeePlayer) breath->volume -= 0.1f * dt;
  else if (breath->volume <= 1.f) breath->volume += 0.3f * dt;
}

void PlayerController::Look(float dt) {
  if (lockedCamera) return;
  float pitch = Input::GetAxis("Mouse Y") * (mouseSensetivity * 2) * dt * (invertLook ? -1.f : 1.f);
  const float yaw = Input::GetAxis("Mouse X") * (mouseSensetivity * 2) * dt;
  clampX += pitch;
  clampY += yaw;
  // The camera turns by minus pitch, so its Euler angle has the opposite sign to clampX. With
  // limits (-80, 80), passing 80 holds clampX at 80 and sets the camera to -80. This fits limits
  // that are equal and opposite.
  if (clampX > clampXaxis.y) {
    clampX = clampXaxis.y;
    // The camera is put on its limit by the next call; turning it by this frame's pitch as well
    // would carry it past.
    pitch = 0;
    ClampXAxis(clampXaxis.x);
  } else if (clampX < clampXaxis.x) {
    clampX = clampXaxis.x;
    pitch = 0;
    ClampXAxis(clampXaxis.y);
  }
  // Pitch goes to the camera alone and yaw to the whole body, so the forward and right that Move
  // uses do not tilt when he looks up or down.
  if (GameObject* cam = cameraTransform.Get()) cam->transform().Rotate(Vec3{-pitch, 0, 0});
  transform().Rotate(Vec3{0, yaw, 0});
}

void PlayerController::ClampXAxis(float value) {
  GameObject* cam = cameraTransform.Get();
  if (!cam) return;
  Vec3 e = cam->transform().localEulerAngles();
  e.x = value;
  cam->transform().SetLocalEulerAngles(e);
}

void PlayerController::ClampYAxis(float value) {
  Vec3 e = transform().eulerAngles();
  e.y = value;
  transform().SetEulerAngles(e);
}

float PlayerController::BodySpeed() const {
  engine::CharacterController* cc = characterController.Get();
  return cc ? cc->velocity.Length() : 0.f;
}

void PlayerController::Move(float dt) {
  if (lockedMovement) return;
  const float h = Input::GetAxis("Horizontal") * moveSpeed;
  const float v = Input::GetAxis("Vertical") * moveSpeed;
  if (engine::CharacterController* cc = characterController.Get())
    cc->SimpleMove(transform().forward() * v + transform().right() * h);
  engine::Animator* a = m_TPS_Player.Get();
  if (a) {
    a->SetFloat("DirectionY", h, kAnimatorDamping, dt);
    a->SetFloat("DirectionX", v, kAnimatorDamping, dt);
    a->SetBool("Crouch", crouch);
    a->SetBool("Run", m_running);
  }
  // The body has already moved by now. Under lockOnlyControl the moving flag, the camera bob and
  // moveDirection keep their last values.
  if (lockOnlyControl) return;

  const float speed = BodySpeed();
  engine::AnimationPlayer* bob = cameraAnimation.Get();
  if (speed <= kMovingSpeed) {
    playerMoving = false;
    if (bob && !bob->IsPlaying(cameraIdleAnimName)) {
      bob->speed = 1;
      bob->Play(cameraIdleAnimName);
    }
    if (a) a->SetBool("Moving", false);
  } else {
    playerMoving = true;
    if (bob) {
      bob->speed = speed / static_cast<float>(cameraAnimSpeed);
      if (!bob->IsPlaying(cameraMoveAnimName)) bob->Play(cameraMoveAnimName);
    }
    if (a) a->SetBool("Moving", true);
    if (const engine::CharacterController* cc = characterController.Get()) moveDirection = cc->velocity;
  }
}

void PlayerController::HeightAndButtons(float dt) {
  // Eases by a share of the gap that remains: at lerpSpeed 10 and a 0.02 s frame, a fifth. The
  // clamp stops a long frame from overshooting.
  const float t = std::clamp(dt * lerpSpeed, 0.f, 1.f);
  if (engine::CharacterController* cc = characterController.Get()) {
    cc->height = engine::Lerp(cc->height, crouch ? crouchHeight : normalHeight, t);
    // Lowers the centre by half the lost height so the feet stay put: going from 2 to 1 high, the
    // centre drops to -0.5 and the bottom remains at -1.
    cc->center = Vec3{0, -(normalHeight - cc->height) / 2, 0};
  }
  if (GameObject* cam = cameraTransform.Get()) {
    Vec3 p = cam->transform().localPosition();
    p.y = engine::Lerp(p.y, crouch ? cameraCrouchOffset : cameraNormalOffset, t);
    cam->transform().SetLocalPosition(p);
  }
  if (Input::GetButtonDown("Run")) SetRun();
  if (Input::GetButtonDown("Crouch")) SetCrouch();
}

void PlayerController::SetRun() {
  // A press toggles running; the button is not held. While m_staminaRecovery is set, presses land
  // in this branch, so he cannot set off again on a sliver of stamina.
  if (m_running || m_staminaRecovery) {
    m_running = false;
    Show(m_runArrownImage, false);
    moveSpeed = crouch ? crouchSpeed : walkSpeed;
  } else {
    m_running = true;
    Show(m_runArrownImage, true);
    if (!crouch) moveSpeed = runSpeed;  // a crouching runner keeps the crouch speed until he stands
  }
}

void PlayerController::SetCrouch() {
  if (crouch) {
    // Standing needs clear space above, and a refused rise changes nothing. m_running survives a
    // crouch, so a runner goes back to run speed when he gets up.
    if (CheckDistance() > normalHeight) {
      crouch = false;
      moveSpeed = m_running ? runSpeed : walkSpeed;
    }
  } else {
    crouch = true;
    moveSpeed = crouchSpeed;
  }
}

float PlayerController::CheckDistance() {
  engine::CharacterController* cc = characterController.Get();
  if (!cc) return 3;
  // The cast starts at the foot of the capsule, so the distance can be compared with the full
  // standing height. Nothing hit within 10, or no capsule, answers 3, so normalHeight has to stay
  // below 3 for him to stand up in the open.
  const Vec3 bottom = transform().position() + cc->center - Vec3{0, cc->height / 2, 0};
  engine::RaycastHit hit;
  if (engine::Physics::SphereCast(bottom, cc->radius, transform().up(), &hit, 10, obstacleLayers.value))
    return hit.distance;
  return 3;
}

void PlayerController::Stamina(float dt) {
  if (engine::Image* bar = m_staminaBar.Get()) bar->SetFillAmount(m_stamina / m_maxStamina);
  auto recover = [&] {
    if (m_stamina < m_maxStamina) m_stamina += m_staminaRecoverySpeed * dt;
    if (m_stamina >= m_maxStamina) {
      SetBarColor(m_staminaBar, kGreen);
      m_staminaRecovery = false;
    }
  };
  if (!m_running || crouch) {
    recover();
    return;
  }
  if (BodySpeed() > kStaminaSpendSpeed && !m_unlimitedStamina) {
    m_stamina -= m_staminaConsumptionSpeed * dt;
    if (m_stamina <= 0) {
      m_running = false;
      Show(m_runArrownImage, false);
      m_staminaRecovery = true;
      SetBarColor(m_staminaBar, kRed);
      moveSpeed = crouch ? crouchSpeed : walkSpeed;
    }
  } else {
    recover();
  }
}

void PlayerController::Battery(float dt) {
  // An empty battery shows a full bar, which the code below turns red, instead of a bar with
  // nothing in it.
  if (engine::Image* bar = m_batteryBar.Get()) bar->SetFillAmount(noBattery ? 1.f : m_battery / m_maxBattery);
  if (flashlight) m_battery -= m_batteryConsumptionSpeed * dt;
  // Repeats on each frame while the charge is at zero or below, so it takes RechargeBattery with a
  // positive charge to end this state.
  if (m_battery <= 0) {
    flashlight = false;
    Show(flashlightONIMG, false);
    Show(flashlightObject, false);
    SetBarColor(m_batteryBar, kRed);
    Show(adsFlashlight, true);
    noBattery = true;
  }
}

void PlayerController::HandleButtonDrop() { Show(itemDropButton, static_cast<bool>(currentItem)); }

void PlayerController::DropItem() { CallByName(currentItem, "PlayerController.currentItem", "Drop"); }

// ---- flashlight -----------------------------------------------------------------------------

void PlayerController::SetFlashlight() {
  if (noBattery) {
    RequestReward(&PlayerController::AdsFlashlight);
    return;
  }
  // With charge left this is a plain toggle. The flashlight part is told to toggle, not which
  // state to take, so both sides have to start out equal.
  flashlight = m_battery > 0 && !flashlight;
  Show(flashlightONIMG, flashlight);
  CallByName(flashlightNew, "PlayerController.flashlightNew", "LocalToggleFlashlight");
}

void PlayerController::AdsFlashlight() { RechargeBattery(m_maxBattery); }

void PlayerController::RechargeBattery(float charge) {
  Show(adsFlashlight, false);
  noBattery = false;
  m_battery = charge;
  SetBarColor(m_batteryBar, kGreen);
}

// ---- footsteps ------------------------------------------------------------------------------

void PlayerController::FixedUpdate() {
  const float speed = BodySpeed();
  // Speed times the fixed step adds up the distance walked, so steps come by distance and not by
  // time: at speed 4 with an interval of 2, one each half second. The horizontal test keeps purely
  // vertical motion from counting.
  if (speed > 0 && (std::fabs(moveDirection.x) > 0.1f || std::fabs(moveDirection.z) > 0.1f))
    m_StepCycle += speed * Time::fixedDeltaTime();
  if (m_StepCycle > m_NextStep) {
    // Moved on before the sound's own checks, so a step due in the air is dropped, not played late
    // on landing.
    m_NextStep = m_StepCycle + m_StepInterval;
    PlayFootStepAudio();
  }
}

void PlayerController::PlayFootStepAudio() {
  engine::CharacterController* cc = characterController.Get();
  engine::AudioSource* source = m_AudioSource.Get();
  // The pick never repeats the last clip, so a ground needs two clips at least.
  if (!cc || !cc->isGrounded || !source || m_FootstepSounds.size() < 2 || BodySpeed() <= kFootstepSpeed) return;
  // Index 0 holds the clip played last, put there by the swap below, and is left out of the draw.
  // Two clips thus alternate until SetGroundType loads a fresh list.
  const int n = engine::Random::Range(1, static_cast<int>(m_FootstepSounds.size()));
  source->PlayOneShot(m_FootstepSounds[n], volume);
  std::swap(m_FootstepSounds[n], m_FootstepSounds[0]);
  engine::Log::Message("PlayfootstepAudio");
}

void PlayerController::OnControllerColliderHit(const engine::ControllerColliderHit& hit) {
  bool matched = false;
  // Entry 0 is set until a match turns up, and the last call decides. With entries A, B, C and a
  // hit on B: A is set, then B, and C is passed over. An empty list does nothing.
  for (size_t i = 0; i < GroundTypes.size(); ++i) {
    if (GroundTypes[i].phyMat.name == hit.material) {
      SetGroundType(GroundTypes[i]);
      matched = true;
    } else if (!matched) {
      SetGroundType(GroundTypes[0]);
    }
  }
}

void PlayerController::SetGroundType(GroundType g) {
  if (g.name == currentGround) return;
  m_FootstepSounds = g.footstepSounds;
  volume = g.overrideVolume ? g.volume : iVolume;
  currentGround = g.name;
}

// ---- health, rewards, radar -----------------------------------------------------------------

void PlayerController::RequestReward(void (PlayerController::*callback)()) {
  ADS_System_Varrel* ads = ADS_System_Varrel::instance.Require("ADS_System_Varrel.instance");
  if (!ads) return;
  // The ad may end long after this call, so the callback goes through a Ref and is dropped if the
  // player is gone. Without an ads instance nothing is granted.
  ads->OnShow_Reward([self = engine::Ref<PlayerController>(this), callback] {
    if (PlayerController* p = self.Get()) (p->*callback)();
  });
}

void PlayerController::Damage(int dmg) {
  ScreenDamage* health = screenDamage.Require("PlayerController.screenDamage");
  if (!health) return;
  // Starts from the health ScreenDamage holds, not from the currentHealth copy, and stops at zero:
  // 30 less 50 gives 0.
  float value = health->CurrentHealth() - static_cast<float>(dmg);
  if (value < 0) value = 0;
  health->CurrentHealth(value);
}

void PlayerController::adsHeal() { RequestReward(&PlayerController::AdsHealCallback); }

void PlayerController::AdsHealCallback() {
  if (ScreenDamage* health = screenDamage.Require("PlayerController.screenDamage")) health->CurrentHealth(maxHealth);
  currentHealth = maxHealth;
}

void PlayerController::CallRadar() {
  if (!radarActive) RequestReward(&PlayerController::AdsRadar);
}

void PlayerController::AdsRadar() {
  Show(adsRadar, true);
  radarActive = true;
  StartCoroutine(radarTimer(), "radarTimer");
}

engine::Task PlayerController::radarTimer() {
  co_await engine::Wait(radarDuration);
  Show(adsRadar, false);
  radarActive = false;
}

void PlayerController::RewardPlayerPanel() {
  // One panel at a time. The flag stays up for the full 8 seconds even if RewardFinal closes the
  // panel sooner.
  if (beingRewarded) return;
  beingRewarded = true;
  const int gold = engine::Random::RangeInclusive(8, 24);
  const int gems = engine::Random::RangeInclusive(2, 8);
  if (MoneySystem* money = MoneySystem::instance.Require("MoneySystem.instance")) {
    money->SaveCurrency("Gold", gold);
    money->SaveCurrency("Gems", gems);
  }
  if (engine::Text* t = goldReward.Get()) t->SetText(std::to_string(gold));
  if (engine::Text* t = gemReward.Get()) t->SetText(std::to_string(gems));
  Show(rewardPanel, true);
  StartCoroutine(rewardTimer(), "rewardTimer");
  currentGoldReward = gold;
  currentGemsReward = gems;
}

engine::Task PlayerController::rewardTimer() {
  co_await engine::Wait(8);
  Show(rewardPanel, false);
  beingRewarded = false;
}

void PlayerController::CallAdsReward() { RequestReward(&PlayerController::RewardFinal); }

void PlayerController::RewardFinal() {
  Show(rewardPanel, false);
  DoubleReward(currentGoldReward, currentGemsReward);
}

void PlayerController::DoubleReward(int randomGold, int randomGems) {
  MoneySystem* money = MoneySystem::instance.Require("MoneySystem.instance");
  if (!money) return;
  money->SaveCurrency("Gold", randomGold);
  money->SaveCurrency("Gems", randomGems);
}

// ---- deaths ---------------------------------------------------------------------------------

void PlayerController::ScatterEnemies() {
  const Vec3 centre = transform().position();
  for (GameObject* enemy : GameObject::FindGameObjectsWithTag(Tags::Enemy)) {
    const Vec3 point = centre + engine::Random::InsideUnitSphere() * distanceAwayFromPlayer;
    // The random point may lie off the navigation mesh, so a place on the mesh within the same
    // radius is used, or the world origin when there is none.
    const Vec3 placed = engine::Navigation::SamplePosition(point, distanceAwayFromPlayer).value_or(Vec3{});
    enemy->transform().SetPosition(placed);
    if (auto* agent = enemy->GetComponent<engine::NavMeshAgent>()) agent->SetEnabled(false);
  }
}

void PlayerController::Death() {
  ScatterEnemies();
  // Stops all control from the next Update on. This class does not lower the flag again, so
  // whatever revives the player has to.
  lockedByDying = true;
  if (ScreenDamage* health = screenDamage.Require("PlayerController.screenDamage")) health->CurrentHealth(0);
}

void PlayerController::SmilerDeath() {
  ScatterEnemies();
  lockedByDying = true;
  // Health falls to zero only after the two seconds of video, where Death drops it at once;
  // control is already locked for that time.
  StartCoroutine(SmilerJumpscare(), "SmilerJumpscare");
}

engine::Task PlayerController::SmilerJumpscare() {
  Show(jumpscareVideo, true);
  co_await engine::Wait(2);
  Show(jumpscareVideo, false);
  if (ScreenDamage* health = screenDamage.Require("PlayerController.screenDamage")) health->CurrentHealth(0);
}

void PlayerController::RunLifeDeath() {
  // A second kill volume touched during the scare must not start a second one.
  if (runDeathPlaying_ || lockedByDying) return;
  runDeathPlaying_ = true;
  StartCoroutine(RunLifeJumpscare(), "RunLifeJumpscare");
}

engine::Task PlayerController::RunLifeJumpscare() {
  Show(jumpscareVideo, true);
  co_await engine::Wait(2);
  Show(jumpscareVideo, false);
  // Cleared before the load, because the player object survives it and must be able to die this
  // way again.
  runDeathPlaying_ = false;
  engine::SceneManager::LoadScene(engine::SceneManager::ActiveSceneName());
}

// ---- scares and the level title -------------------------------------------------------------

void PlayerController::ScaryNoise() {
  engine::AudioSource* source = scaryAS.Require("PlayerController.scaryAS");
  if (!source || scarySounds.empty()) return;
  source->clip = scarySounds[engine::Random::Range(0, static_cast<int>(scarySounds.size()))];
  source->Play();
}

void PlayerController::HideLevelScreen() {
  // The panel fades while the text is emptied and switched off at once.
  if (engine::Image* panel = levelPanel.Require("PlayerController.levelPanel")) panel->CrossFadeAlpha(0, 2, false);
  if (engine::Text* text = levelText.Require("PlayerController.levelText")) {
    text->SetText("");
    text->SetEnabled(false);
  }
}
