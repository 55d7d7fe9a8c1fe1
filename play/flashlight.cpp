/*
 * Covers the flashlight from pickup to use. GetFlash marks the player as having it and shows the
 * flashlight button. FlashlightNew copies charge and switch state from the PlayerController in
 * Update, starts or stops the low-battery flicker from them, and drains the player's charge in
 * FixedUpdate. OffsetFlashlight is a single holder that survives scene loads and follows another
 * object.
 */
#include "play/flashlight.h"

#include <cmath>

#include "engine/base/log.h"
#include "engine/scene/reflection_codecs.h"
#include "engine/scene/world.h"
#include "engine/time/time.h"

MURK_REGISTER(FlashlightNew)
MURK_REGISTER(OffsetFlashlight)
MURK_REGISTER(GetFlash)

// ---- FlashlightNew -----------------------------------------------------------------------------

void FlashlightNew::Awake() {
  // Gives the player a link back to this component.
  if (PlayerController* p = playerControl.Require("FlashlightNew.playerControl")) p->flashlightNew = this;
}

void FlashlightNew::Start() {
  // A source set in the scene is kept; otherwise one on this object is used.
  if (!audioSource) audioSource = GetComponent<engine::AudioSource>();
  if (engine::AudioSource* source = audioSource.Get()) source->clip = flashlightToggleSound;
}

void FlashlightNew::ShowLight(bool on) {
  if (engine::GameObject* lamp = FlashlightLightObject.Get()) lamp->SetActive(on);
  // The flicker leaves its light switched on when it stops; the switch decides, not the flicker.
  if (NewLightFlickering* f = flickerController.Get())
    if (engine::Light* light = f->lightSource.Get()) light->SetEnabled(on);
}

void FlashlightNew::Click() {
  engine::AudioSource* source = audioSource.Get();
  if (source && !flashlightToggleSound.empty()) source->PlayOneShot(flashlightToggleSound);
}

void FlashlightNew::Update() {
  PlayerController* p = playerControl.Get();
  if (!p) return;
  MAX_BATTERY = p->m_maxBattery;
  batteryLevel = p->m_battery;
  isFlashlightOn = p->flashlight;
  NewLightFlickering* flicker = flickerController.Get();
  // The flickering flag makes this a single call for each low spell, not one per frame. A charge
  // of exactly 15 already counts as low.
  if (isFlashlightOn && batteryLevel <= kLowBattery && !flickering) {
    if (flicker) flicker->Flicker();
    flickering = true;
  }
  if ((batteryLevel > kLowBattery || !isFlashlightOn) && flickering) {
    if (flicker) flicker->StopFlickering();
    flickering = false;
    // Only a switched-off flashlight is darkened here; after a recharge the light stays as the
    // flicker left it.
    if (!isFlashlightOn) ShowLight(false);
  }
  batteryLevel = std::nearbyint(internalBatteryLevel);  // halves go to the even neighbour
}

void FlashlightNew::FixedUpdate() {
  if (isFlashlightOn) DrainBattery();
}

void FlashlightNew::DrainBattery() {
  PlayerController* p = playerControl.Get();
  // An empty battery has gone out already: draining it again would click again.
  if (!p || internalBatteryLevel <= 0 || p->m_battery <= 0) return;
  // The speed is charge per second: at 2, a fixed step of 0.02 s takes 0.04.
  p->m_battery -= p->m_batteryConsumptionSpeed * engine::Time::fixedDeltaTime();
  if (p->m_battery <= 0) {
    isFlashlightOn = false;
    ShowLight(false);
    Click();
  }
}

void FlashlightNew::LocalToggleFlashlight() {
  if (batteryLevel <= 0) return;
  isFlashlightOn = !isFlashlightOn;
  ShowLight(isFlashlightOn);
  Click();
}

// The cap comes from the player's maximum: with 100, a level of 70 becomes 100 and not 120.
void FlashlightNew::AddBattery() { internalBatteryLevel = std::min(internalBatteryLevel + 50, MAX_BATTERY); }

// ---- OffsetFlashlight --------------------------------------------------------------------------

OffsetFlashlight* OffsetFlashlight::Instance() {
  // Once the registered holder is destroyed the reference reads as none and the scene is searched
  // again, so the result can still be null.
  if (!_instance) _instance = engine::FindObjectOfType<OffsetFlashlight>();
  return _instance.Get();
}

void OffsetFlashlight::Awake() {
  // This check comes first, so a duplicate is not marked to survive scene loads.
  if (engine::DestroyIfDuplicate(this, _instance)) return;
  engine::DontDestroyOnLoad(gameObject());
  if (engine::GameObject* follow = goFollow.Get())
    transform().SetPositionAndRotation(follow->transform().position(), follow->transform().rotation());
}

void OffsetFlashlight::Start() {
  if (engine::GameObject* follow = goFollow.Get()) vecOffset = transform().position() - follow->transform().position();
}

void OffsetFlashlight::Update() {
  engine::GameObject* follow = goFollow.Get();
  if (!follow) return;
  transform().SetPosition(follow->transform().position() + vecOffset);
  // The position follows at once and only the rotation lags. At speed 3, a 0.02 s frame covers
  // 0.06 of the remaining turn, and the clamp stops a frame longer than a third of a second from
  // overshooting.
  transform().SetRotation(engine::Quat::Slerp(transform().rotation(), follow->transform().rotation(),
                                              std::clamp(speed * engine::Time::deltaTime(), 0.f, 1.f)));
}

// ---- GetFlash ----------------------------------------------------------------------------------

void GetFlash::Awake() {
  player = engine::GameObject::FindWithTag("Player");
  // The interact button is remembered here so that taking the flashlight can hide it.
  if (engine::GameObject* p = player.Get())
    if (PlayerController* pc = p->GetComponent<PlayerController>()) playerInteract = pc->interactBT;
}

void GetFlash::Start() {
  engine::GameObject* p = player.Get();
  PlayerController* pc = p ? p->GetComponent<PlayerController>() : nullptr;
  // A player who already has the flashlight finds no second one in the level.
  if (pc && pc->hasFlashlight) gameObject()->SetActive(false);
}

void GetFlash::Interaction() { GetFlashlight(); }

void GetFlash::GetFlashlight() {
  engine::GameObject* p = player.Get();
  PlayerController* pc = p ? p->GetComponent<PlayerController>() : nullptr;
  if (!pc) {
    engine::Log::Warning("GetFlash: no player to give the flashlight to");
    // Leaving here keeps the pickup active, so it can be used again.
    return;
  }
  if (engine::GameObject* button = pc->flashlightButton.Get()) button->SetActive(true);
  pc->hasFlashlight = true;
  gameObject()->SetActive(false);
  // The object that was on offer has gone, so the button that offered it goes too.
  if (engine::Button* interact = playerInteract.Get()) interact->gameObject()->SetActive(false);
}
