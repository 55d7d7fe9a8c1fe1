#include "levels/water_death.h"

#include "core/tags.h"
#include "engine/audio/audio_listener.h"
#include "engine/base/log.h"
#include "engine/render/post_process_volume.h"
#include "engine/scene/reflection_codecs.h"
#include "engine/scene/world.h"
#include "play/player_controller.h"

MURK_REGISTER(WaterDeath)

void WaterDeath::Awake() {
  if (!collider) collider = gameObject()->GetComponent<engine::Collider>();
}

void WaterDeath::Start() {
  if (!player) player = engine::FindObjectOfType<PlayerController>();
}

void WaterDeath::OnTriggerEnter(engine::Collider* other) {
  if (!other || !other->CompareTag(Tags::Player)) return;
  WaterDeathCall();
}

// A second entry (or call) while the player is under would teleport and kill him again after a
// revive and give him the controls back early: it is ignored until the drowning is over.
void WaterDeath::WaterDeathCall() {
  if (drowning_) return;
  if (!player) player = engine::FindObjectOfType<PlayerController>();
  if (!player.Require("WaterDeath.player")) return;
  StartCoroutine(Drown(), "Drown");
}

engine::Task WaterDeath::Drown() {
  drowning_ = true;
  if (PlayerController* pc = player.Get()) pc->lockOnlyControl = true;
  if (engine::AudioSource* s = waterDeathAudio.Get()) s->Play();
  if (engine::GameObject* view = underwaterView.Get()) view->SetActive(true);
  volumeBefore_ = engine::AudioListener::volume;
  engine::AudioListener::volume = volumeBefore_ * kMuffledVolume;
  co_await engine::Wait(kDrownTime);
  Surface();
  PlayerController* pc = player.Get();
  if (!pc) co_return;
  pc->lockOnlyControl = false;
  if (engine::GameObject* spawn = spawnPoint.Require("WaterDeath.spawnPoint"))
    pc->transform().SetPositionAndRotation(spawn->transform().position(), spawn->transform().rotation());
  pc->Damage(kDrownDamage);
}

// The view and the sound come back up before the death screen, and whenever the water goes away.
void WaterDeath::Surface() {
  if (!drowning_) return;
  drowning_ = false;
  if (engine::GameObject* view = underwaterView.Get()) view->SetActive(false);
  engine::AudioListener::volume = volumeBefore_;
}

void WaterDeath::OnDisable() {
  if (!drowning_) return;
  if (PlayerController* pc = player.Get()) pc->lockOnlyControl = false;
  Surface();
}
