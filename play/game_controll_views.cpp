// Picture-paper effects and the two special views: through a monster's eyes and through the
// level's security cameras. Both lock the player and swap the control panel.
#include "engine/audio/audio_source.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "localization/localization_controller.h"
#include "play/game_controll.h"

using engine::GameObject;
using engine::Log;

namespace {

// A camera without an object gives the origin, so its sound plays at (0, 0, 0) instead of failing.
engine::Vec3 VidecamPosition(const Videcam& cam) {
  GameObject* go = cam.m_camera.Get();
  return go ? go->transform().position() : engine::Vec3{};
}

}  // namespace

// ---- picture-paper effects --------------------------------------------------------------------

void GameControll::SetEffect(int effectType) {
  // One effect is held at a time, so the old one is undone before the new id overwrites it.
  // SetEffect with Null therefore just clears the current effect.
  if (m_currentEffect != PicturePaperEffect::Null) DisableCurrentEffect(m_currentEffect);
  m_currentEffect = effectType;
  switch (effectType) {
    case PicturePaperEffect::Random: {
      static constexpr int kAny[] = {PicturePaperEffect::AddEyePills, PicturePaperEffect::EnemyAlwaysSeePlayer,
                                     PicturePaperEffect::EnemyCall, PicturePaperEffect::UnlimitedStamina};
      // The drawn effect replaces Random in m_currentEffect, so that DisableCurrentEffect later
      // undoes what was really applied. The bound 4 is the length of kAny; change the two
      // together, and likewise the 2 for kBad.
      m_currentEffect = kAny[engine::Random::Range(0, 4)];
      break;
    }
    case PicturePaperEffect::RandomBad: {
      static constexpr int kBad[] = {PicturePaperEffect::EnemyAlwaysSeePlayer, PicturePaperEffect::EnemyCall};
      m_currentEffect = kBad[engine::Random::Range(0, 2)];
      break;
    }
    default:
      break;
  }
  ApplyPickedEffect(m_currentEffect);
}

// EnemyCall and AddEyePills are one-off acts with nothing to undo; the other two set flags that
// stay on until DisableCurrentEffect clears them.
void GameControll::ApplyPickedEffect(int effectType) {
  switch (effectType) {
    case PicturePaperEffect::EnemyCall: {
      PlayerController* p = player.Require("player");
      if (!p) return;
      engine::Vec3 at = p->transform().position();
      for (const auto& e : enemy)
        if (Enemy* s = e.Get()) s->CallEnemy(at);
      break;
    }
    case PicturePaperEffect::EnemyAlwaysSeePlayer:
      for (const auto& e : enemy)
        if (Enemy* s = e.Get()) s->alwaysSeePlayer = true;
      break;
    case PicturePaperEffect::UnlimitedStamina:
      if (PlayerController* p = player.Require("player")) p->m_unlimitedStamina = true;
      break;
    case PicturePaperEffect::AddEyePills:
      AddEyePills(1);
      break;
    default:
      break;
  }
}

void GameControll::DisableCurrentEffect(int effectType) {
  if (effectType == PicturePaperEffect::UnlimitedStamina) {
    if (PlayerController* p = player.Require("player")) p->m_unlimitedStamina = false;
  } else if (effectType == PicturePaperEffect::EnemyAlwaysSeePlayer) {
    for (const auto& e : enemy)
      if (Enemy* s = e.Get()) {
        s->alwaysSeePlayer = false;
        // Follows the clearing of the flag, so ResetPatrol runs with alwaysSeePlayer already
        // false.
        s->ResetPatrol();
      }
  }
}

// ---- shared by the views: each swaps the control panel, locks the player and takes his camera ----------------------------------------------------------------------

void GameControll::SwapToView(const engine::Ref<GameObject>& viewPanel, const char* what, bool on) {
  // The game panel and the player's camera take the opposite state of the view, so a call with on
  // false puts back what on true changed.
  SetShown(gameControllPanel, !on, "gameControllPanel");
  SetShown(viewPanel, on, what);
  if (PlayerController* p = player.Require("player")) p->locked = on;
  SetPlayerCameraActive(!on);
}

void GameControll::SetPlayerCameraActive(bool on) {
  PlayerController* p = player.Require("player");
  if (!p) return;
  if (GameObject* cam = p->cameraTransform.Require("the player's camera")) cam->SetActive(on);
}

void GameControll::PlayAt(const engine::AudioClipRef& clip, engine::Vec3 position) {
  if (!clip.empty()) engine::AudioSource::PlayClipAtPoint(clip, position);
}

// ---- enemy-eyes view --------------------------------------------------------------------------

void GameControll::SetEnemyEyes() {
  PlayerController* p = player.Require("player");
  if (!p) return;
  if (m_isOnEnemyEyesView || p->locked) {
    EndEnemyEyesView();
    return;
  }
  if (m_eyesCount < 1) return;
  int nearest = GetNearestEnemy();
  // GetNearestEnemy also returns 0 when it finds nobody, so the index alone proves nothing: the
  // size test covers an empty list, and Get an enemy that is gone.
  Enemy* watched = nearest < static_cast<int>(enemy.size()) ? enemy[nearest].Get() : nullptr;
  if (!watched) {
    // Nobody to watch through: keep the pill.
    Log::Warning("No stalker to watch through; the eye pill is kept");
    return;
  }
  // The pill is spent only once a monster is found, so 3 pills become 2 on opening; closing the
  // view costs nothing.
  --m_eyesCount;
  SwapToView(enemyEyesControllPanel, "enemyEyesControllPanel", true);
  m_currentWatchTime = 0;
  m_isOnEnemyEyesView = true;
  SetShown(watched->m_enemyHeadCamera, true, "m_enemyHeadCamera");
}

void GameControll::EndEnemyEyesView() {
  SwapToView(enemyEyesControllPanel, "enemyEyesControllPanel", false);
  m_currentWatchTime = 0;
  m_isOnEnemyEyesView = false;
  // The watched monster is not remembered, so every head camera is switched off.
  for (const auto& e : enemy)
    if (Enemy* s = e.Get())
      if (GameObject* cam = s->m_enemyHeadCamera.Get()) cam->SetActive(false);
}

int GameControll::GetNearestEnemy() {
  PlayerController* p = player.Require("player");
  if (!p) return 0;
  engine::Vec3 at = p->transform().position();
  // An enemy 90000 units or more away is never picked. The strict comparison below keeps the
  // earlier one on a tie, so distances 12, 7, 7 give index 1.
  float best = 90000;
  int index = 0;
  for (size_t i = 0; i < enemy.size(); ++i) {
    Enemy* s = enemy[i].Get();
    if (!s) continue;
    float d = engine::Distance(s->transform().position(), at);
    if (d < best) {
      best = d;
      index = static_cast<int>(i);
    }
  }
  return index;
}

// ---- security cameras -------------------------------------------------------------------------

void GameControll::ShowVidecam(int index) {
  // The index is used unchecked, so callers must pass one inside the list. Nothing is switched off
  // here; the caller does that with the previous camera first.
  const Videcam& cam = m_videcams[index];
  SetShown(cam.m_camera, true, "m_camera of a security camera");
  if (engine::Text* t = m_videcamRoomNameText.Require("m_videcamRoomNameText"))
    t->text = LocalizationController::Format("GamePlayScene", "CameraName", {cam.m_cameraRoonName});
}

void GameControll::SetSecurityCameras() {
  // Tested before p->locked, because the open view itself locks the player and could otherwise not
  // be closed.
  if (m_isOnSecurityCamerasView) {
    EndSecurityCamerasView();
    return;
  }
  PlayerController* p = player.Require("player");
  if (m_videcams.empty() || !p || p->locked) return;
  SwapToView(videcamControllPanel, "videcamControllPanel", true);
  m_currentVidecam = 0;
  m_isOnSecurityCamerasView = true;
  ShowVidecam(0);
  PlayAt(m_videcamOnSound, VidecamPosition(m_videcams[0]));
}

void GameControll::EndSecurityCamerasView() {
  PlayerController* p = player.Require("player");
  PlayAt(m_videcamOffSound, p ? p->transform().position() : engine::Vec3{});
  SwapToView(videcamControllPanel, "videcamControllPanel", false);
  m_isOnSecurityCamerasView = false;
  if (m_currentVidecam >= 0 && m_currentVidecam < static_cast<int>(m_videcams.size()))
    if (GameObject* cam = m_videcams[m_currentVidecam].m_camera.Get()) cam->SetActive(false);
}

void GameControll::SetSecurityCamerasChange(int id) {
  const int count = static_cast<int>(m_videcams.size());
  if (count == 0) return;
  if (m_currentVidecam < 0 || m_currentVidecam >= count) m_currentVidecam = 0;
  if (count >= 2) {
    if (GameObject* cam = m_videcams[m_currentVidecam].m_camera.Get()) cam->SetActive(false);
    // A positive id goes forward, zero or a negative one goes back, both wrapping. With 4 cameras,
    // back from 0 is (0 + 3) % 4 = 3; adding count - 1 keeps the remainder from going negative.
    m_currentVidecam = id > 0 ? (m_currentVidecam + 1) % count : (m_currentVidecam + count - 1) % count;
    ShowVidecam(m_currentVidecam);
  }
  // With a single camera nothing switches and just the sound plays.
  PlayAt(m_videcamChangeSound, VidecamPosition(m_videcams[m_currentVidecam]));
}

void GameControll::ResetPlayerStates() {
  // The flags matter: either End call would unlock the player and show the game panel even when
  // its view is not open.
  if (m_isOnEnemyEyesView) EndEnemyEyesView();
  if (m_isOnSecurityCamerasView) EndSecurityCamerasView();
}
