// Death to game over, the two revives, the win, leaving the level, the runes and the cutscene.
#include <cmath>
#include <cstdint>
#include <limits>

#include "core/tags.h"
#include "engine/audio/audio_listener.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/device/rewarded_video.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/navigation.h"
#include "engine/render/sky_time_of_day.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/world.h"
#include "engine/store/preference_store.h"
#include "engine/time/time.h"
#include "localization/localization_controller.h"
#include "play/game_controll.h"
#include "progression/money_system.h"
#include "services/ads_system_varrel.h"

using engine::GameObject;
using engine::Log;
using engine::PreferenceStore;
using engine::Time;

namespace {

// Limits for TeleportEnemies: an enemy gets up to 8 guesses, each within 150 units of where it
// stood, and the navigation mesh is searched within 80 units of each guess.
constexpr int kTeleportTries = 8;
constexpr float kTeleportRadius = 150;
constexpr float kNavSearchRadius = 80;

std::string PositionText(engine::Vec3 p) { return engine::Format("({}, {}, {})", p.x, p.y, p.z); }

}  // namespace

// ---- death and game over ----------------------------------------------------------------------

void GameControll::ScreenFade(int state) {
  switch (state) {
    case 0: PlayClip(fadeScreen, fadeOutAnimName); break;
    case 1: PlayClip(fadeScreen, fadeInAnimName); break;
    // State 2 is the path of a death: WaitKillAnim waits 1.2 seconds, starts the fade-in clip and
    // hands over to WaitFadeAnim, which calls GameOver once the clip's length has passed.
    case 2: StartCoroutine(WaitKillAnim(kKillAnimTime), "WaitKillAnim"); break;
    default: break;
  }
}

engine::Task GameControll::WaitKillAnim(float killTime) {
  co_await engine::Wait(killTime);
  PlayClip(fadeScreen, fadeInAnimName);
  StartCoroutine(WaitFadeAnim(fadeInAnimName), "WaitFadeAnim");
}

// The name is taken by value, so the coroutine holds its own copy across the wait. With no
// fadeScreen the wait is 0 and GameOver is still reached.
engine::Task GameControll::WaitFadeAnim(std::string name) {
  engine::AnimationPlayer* fade = fadeScreen.Get();
  co_await engine::Wait(fade ? fade->ClipLength(name) : 0.f);
  GameOver();
}

void GameControll::GameOver() {
  // Sets lockedByDying and not locked, so Revive can release the death lock without touching the
  // one the views use.
  if (PlayerController* p = player.Require("player")) p->lockedByDying = true;
  SetShown(gameOverPanel, true, "gameOverPanel");
  if (engine::Text* t = reviveMessage.Get()) t->gameObject()->SetActive(false);  // last death's reason
}

void GameControll::SayOnGameOver(const std::string& why) {
  engine::Text* t = reviveMessage.Get();
  if (!t) return;
  t->text = why;
  t->gameObject()->SetActive(true);
}

// ---- revive -----------------------------------------------------------------------------------

void GameControll::ReviveButton() {
  ADS_System_Varrel* ads = ADS_System_Varrel::instance.Require("the advertising front");
  if (!ads) return;
  // The front keeps the action after it has run; by then this controller may be gone.
  engine::Ref<GameControll> self(this);
  ads->OnShow_Reward([self] {
    if (GameControll* gc = self.Get()) gc->Revive();
  });
  // Whether a video is showing right after the request decides if the panel says that there is
  // none.
  engine::RewardedVideo* video = ads->GetComponent<engine::RewardedVideo>();
  if (!video || !video->showing) SayOnGameOver(LocalizationController::Text("GamePlayScene", "NoVideo"));
}

void GameControll::ReviveGems() {
  MoneySystem* money = MoneySystem::instance.Require("the money system");
  if (!money) return;
  // Revive is reached only when the purchase returns true; otherwise the panel shows the price of
  // 12 next to the gems the player has, and he stays dead.
  if (!money->BuyItemGems(kReviveGemsPrice)) {
    Log::Message("Not enough gems to purchase the item.");
    SayOnGameOver(LocalizationController::Format("GamePlayScene", "NotEnoughGems",
                                               {std::to_string(kReviveGemsPrice), std::to_string(money->GetPlayerGems())}));
    return;
  }
  Log::Message("Purchase successful!");
  Revive();
}

// Both the video and the gems end here. The health of 50 goes to the player and to screenDamage
// separately, so keep the two on the same value.
void GameControll::Revive() {
  SetShown(gameOverPanel, false, "gameOverPanel");
  if (PlayerController* p = player.Require("player")) {
    p->lockedByDying = false;
    p->currentHealth = kReviveHealth;
  }
  if (ScreenDamage* health = screenDamage.Require("screenDamage")) health->CurrentHealth(kReviveHealth);
  TeleportEnemies(true);
}

void GameControll::TeleportEnemies(bool isReviving) {
  for (GameObject* go : GameObject::FindGameObjectsWithTag(Tags::Enemy)) {
    auto* agent = go->GetComponent<engine::NavMeshAgent>();
    if (!agent) {
      Log::Error("Enemy '{}' has no NavMeshAgent to teleport", go->name);
      continue;
    }
    engine::Vec3 from = go->transform().position();
    bool moved = false;
    for (int attempt = 1; attempt <= kTeleportTries && !moved; ++attempt) {
      engine::Vec3 guess = from + engine::Random::InsideUnitSphere() * kTeleportRadius;
      std::optional<engine::Vec3> found = engine::Navigation::SamplePosition(guess, kNavSearchRadius);
      if (found) {
        // A disabled agent that never stood on the mesh cannot warp; its object moves instead
        // and the agent starts there when it is enabled.
        if (!agent->Warp(*found)) go->transform().SetPosition(*found + engine::Vec3{0, agent->baseOffset, 0});
        Log::Message("Teleported enemy to {}", PositionText(*found));
        moved = true;
      } else if (attempt < kTeleportTries) {
        // Eight misses log seven of these retry warnings and then the final one below.
        Log::Warning("No valid position found to teleport the enemy, retrying ({} of {})", attempt, kTeleportTries);
      }
    }
    if (!moved) Log::Warning("Could not find a valid position to teleport the enemy after several attempts.");
    // Comes after the move, so the agent wakes at its new place. It does not depend on moved: a
    // revive enables an agent even when no spot was found, while a call without isReviving leaves
    // it off.
    if (isReviving && !agent->enabled()) {
      agent->SetEnabled(true);
      Log::Message("Enabled the NavMeshAgent of enemy '{}'", go->name);
    }
  }
  if (engine::SceneManager::ActiveSceneName() == "Level 94") TurnDay();
}

void GameControll::TurnDay() {
  auto* sky = engine::FindObjectOfType<engine::SkyTimeOfDay>();
  if (!sky) {
    Log::Warning("No sky clock in the scene to turn to day");
    return;
  }
  sky->SetHour(16);
}

// ---- win --------------------------------------------------------------------------------------

void GameControll::GameWin() {
  SetShown(gameControllPanel, false, "gameControllPanel");
  SetShown(gameWinPanel, true, "gameWinPanel");
  if (PlayerController* p = player.Require("player")) {
    p->locked = true;
    p->lockedByDying = true;
  }
  for (const auto& e : enemy)
    if (Enemy* s = e.Get()) s->gameObject()->SetActive(false);
}

// ---- leaving the level ------------------------------------------------------------------------

void GameControll::Unpause() {
  pause = false;
  // Time scale and the listener's pause are global, not part of the scene, so they are put back
  // before the level is left; otherwise they could carry over into the next one.
  Time::SetTimeScale(1);
  engine::AudioListener::pause = false;
  if (PlayerController* p = player.Require("player")) p->locked = false;
}

void GameControll::ReturnMenu() {
  Unpause();
  SetShown(pausePanel, false, "pausePanel");
  if (PlayerController* p = player.Get()) engine::Destroy(p);
}

void GameControll::MenuReturn() {
  // Without a menu scene the player would be left on an empty screen for good: the level he
  // is in starts again instead, and says why.
  std::string to = "MENU";
  if (!engine::SceneManager::SceneExists(to)) {
    std::string level = engine::SceneManager::ActiveSceneName();
    Log::Warning("Scene '{}' couldn't be loaded: there is no such scene; starting '{}' again instead", to, level);
    // Nothing has been changed yet at this point, so if the level cannot be loaded either, the
    // message goes up and the player stays where he was.
    if (!engine::SceneManager::SceneExists(level)) {
      SayOnGameOver("There is no main menu in this build yet.");
      return;
    }
    // Static, so the text outlives this controller. A failed load below clears it, so that a later
    // load does not show it.
    tipAfterLoad_ = engine::Format("There is no main menu in this build yet: {} starts again.", level);
    to = level;
  }
  Unpause();
  if (GameObject* body = playerBody.Get()) engine::Destroy(body);
  SetShown(gameOverPanel, false, "gameOverPanel");
  if (!engine::SceneManager::LoadScene(to)) tipAfterLoad_.clear();
  if (GameObject* self = gameController.Get()) engine::Destroy(self);
}

int GameControll::LevelExperience(int type) const {
  // Type 2 pays 250 per picture, the others 100. With a multiplier of 1.5 and 3 pictures, type 2
  // gives 1.5 * 750 = 1125.
  const int64_t perPicture = type == 2 ? 250 : 100;
  // Rounded to nearest, halves to the even neighbour, in float as the multiplier is.
  float xp = m_gameHadrnesMultip * static_cast<float>(int64_t{m_currenPicturestCount} * perPicture);
  // Double holds the int32 limits exactly, while float would round 2147483647 up to 2147483648 and
  // spoil the upper test. A tie such as 0.25 * 250 = 62.5 becomes 62.
  double rounded = std::nearbyint(static_cast<double>(xp));
  // The negated comparison also catches NaN, which would slip past a plain less-than and reach the
  // cast, where the result is undefined.
  if (!(rounded >= std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
  if (rounded > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  return static_cast<int>(rounded);
}

void GameControll::MainMenuExit(int type) {
  // Type 0 leaves without storing a result, 1 and 2 store it at their own rate, and other values
  // do nothing.
  if (type < 0 || type > 2) return;
  if (type != 0) {
    PreferenceStore::SetInt("ReturnFromGame", 1);
    PreferenceStore::SetInt("CollectedPictures", m_currenPicturestCount);
    PreferenceStore::SetInt("PLUS_XP", LevelExperience(type));
  }
  PreferenceStore::SetString("GameLevel", m_mainMenuSceneName);
  engine::SceneManager::LoadScene(m_loadingSceneName);
}

// ---- runes ------------------------------------------------------------------------------------

void GameControll::ActivateRunes() {
  PlayerController* p = player.Require("player");
  if (!p) return;
  // Every call multiplies again: a maximum of 100 becomes 110, then 121. The refills follow the
  // raises so that battery and stamina fill to the new maximum.
  p->m_maxBattery *= 1.1f;
  p->m_battery = p->m_maxBattery;
  p->runSpeed *= 1.15f;
  p->m_maxStamina *= 1.1f;
  p->m_stamina = p->m_maxStamina;
}

// ---- cutscene ---------------------------------------------------------------------------------

void GameControll::SkipCutscene() {
  // The stop comes first, or it would also end the WaitCutscene started below. It ends this
  // component's other running sequences too, not just the printing.
  StopAllCoroutines();
  m_cutsceneEnded = true;
  if (engine::Text* area = m_cutsceneTextArea.Require("m_cutsceneTextArea")) area->text = m_cutsceneText;
  StartCoroutine(WaitCutscene(), "WaitCutscene");
}

engine::Task GameControll::WaitCutscene() {
  // Leaves the completed text on screen for a second before the panel goes, the player is unlocked
  // and the monsters are switched on.
  co_await engine::Wait(1);
  PlayClip(fadeScreen, fadeOutAnimName);
  SetShown(m_cutscenePanel, false, "m_cutscenePanel");
  if (PlayerController* p = player.Require("player")) p->locked = false;
  for (const auto& e : enemy)
    if (Enemy* s = e.Get()) s->gameObject()->SetActive(true);
}

engine::Task GameControll::WaitCharPrintTime(float speed) {
  // The speed is a delay, so a larger value prints more slowly: 0.05 seconds allows about 20
  // characters a second.
  co_await engine::Wait(speed);
  m_cantPrint = false;
}
