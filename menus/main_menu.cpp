/*
 * Lets the player browse levels, monster modes and difficulties, spend XP on locked levels and
 * modes, and start a level. Awake takes in the XP of a level just left, restores the settings and
 * shows the selected entries. Level and mode changes and completed purchases end in
 * UpdateGameInfo, which rereads the lock keys and decides whether play is possible. The
 * preferences are the shared state: StartGame leaves the chosen level, mode and difficulty there
 * before it loads a scene.
 */
#include "menus/main_menu.h"

#include <algorithm>
#include <climits>

#include "engine/audio/audio_listener.h"
#include "engine/base/log.h"
#include "engine/device/application.h"
#include "engine/scene/reflection_codecs.h"
#include "engine/scene/scene_manager.h"
#include "engine/store/cloud_save_store.h"
#include "engine/store/preference_store.h"
#include "levels/level_catalogue.h"
#include "localization/localization_controller.h"

MURK_REGISTER(MainMenu)

using engine::Log;
using engine::PreferenceStore;

namespace {
void SetText(const engine::Ref<engine::Text>& t, const std::string& s) {
  if (engine::Text* text = t.Get()) text->SetText(s);
}
void SetShown(const engine::Ref<engine::GameObject>& g, bool on) {
  if (engine::GameObject* go = g.Get()) go->SetActive(on);
}
const char* DifficultyName(int id) { return id == 2 ? "Hard" : id == 1 ? "Medium" : "Easy"; }

// One entry's lock from its stored key: 1 open, 0 shut, anything else leaves the flag as it was.
void RefreshLock(const std::string& key, bool lockByDefault, int& lockState, bool& locked,
                 const engine::Ref<engine::GameObject>& buyIcon) {
  // Without a stored key the entry's default decides and lockState is not touched. A stored value
  // other than 0 or 1 returns early, so the buy icon also stays as it was.
  if (PreferenceStore::HasKey(key)) {
    lockState = PreferenceStore::GetInt(key);
    if (lockState == 1) locked = false;
    else if (lockState == 0) locked = true;
    else return;
  } else {
    locked = lockByDefault;
  }
  SetShown(buyIcon, locked);
}

// Moves an index one entry in the step's direction; false when it stays.
bool Step(int32_t& id, int step, size_t count) {
  // Only the sign of step counts: with three entries and id 1, a step of 5 gives 2, and the next
  // one is refused because 3 is past the end.
  int32_t next = id + (step > 0 ? 1 : step < 0 ? -1 : 0);
  if (next == id || next < 0 || next >= static_cast<int32_t>(count)) return false;
  id = next;
  return true;
}
}  // namespace

void MainMenu::Awake() {
  if (PreferenceStore::GetInt("ReturnFromGame", 0) == 1) {
    SetShown(m_returnedFormGameWindow, true);
    SetShown(m_startGameWindow, false);
    m_XP = PreferenceStore::GetInt("XP", 0);
    if (PreferenceStore::HasKey("PLUS_XP")) {
      int plus = PreferenceStore::GetInt("PLUS_XP");
      // The total saturates rather than wrapping into a negative balance.
      int64_t sum = int64_t{m_XP} + plus;
      // With m_XP at 2147483640 and a gain of 20, the 64-bit sum 2147483660 is clamped to
      // 2147483647.
      m_XP = static_cast<int32_t>(std::clamp<int64_t>(sum, INT32_MIN, INT32_MAX));
      PreferenceStore::SetInt("XP", m_XP);
      SetText(m_plus_Xp_text, "+ " + std::to_string(plus));
    } else {
      PreferenceStore::SetInt("XP", m_XP);
      SetText(m_plus_Xp_text, "+ 0");
    }
    if (PreferenceStore::HasKey("CollectedPictures"))
      SetText(m_collectedPicturesCountText,
              "You Collect " + std::to_string(PreferenceStore::GetInt("CollectedPictures")) + " Pictures!");
    // "PLUS_XP" stays stored, so clearing this flag is what keeps the next Awake from adding the
    // same gain again.
    PreferenceStore::SetInt("ReturnFromGame", 0);
    PreferenceStore::SetInt("CollectedPictures", 0);
    PreferenceStore::Save();
  }
  // m_XP is static and outlives the component, so it is read again here for the case where the
  // summary block did not run.
  m_XP = PreferenceStore::GetInt("XP", 0);
  SetText(m_xp_text, std::to_string(m_XP) + " XP");

  float volume = PreferenceStore::HasKey("Volume") ? PreferenceStore::GetFloat("Volume") : 1.f;
  engine::AudioListener::volume = volume;
  if (engine::Slider* v = volumeSlider.Get()) v->SetValueWithoutNotify(volume);
  // Without a stored sensitivity the slider starts at half its maximum, so a maxValue of 10 gives
  // 5. Like the volume, it is set without notifying, so listeners do not take the restored value
  // for a player's change.
  if (engine::Slider* s = sensitivitySlider.Get())
    s->SetValueWithoutNotify(PreferenceStore::HasKey("Sensitivity") ? PreferenceStore::GetFloat("Sensitivity")
                                                                     : s->maxValue / 2);

  // The scene may name an entry past the end of a list; the first one stands in.
  for (auto [id, count] : {std::pair{&levelID, m_levels.size()}, std::pair{&enemyID, m_enemys.size()},
                           std::pair{&difficultID, m_difficults.size()}})
    if (*id < 0 || *id >= static_cast<int32_t>(count)) *id = 0;
  // Everything is hidden first because ShowLevel and ShowEnemy only switch the selected entry's
  // objects on; an object left on in the scene would otherwise stay visible beside it.
  for (auto& level : m_levels) SetShown(level.m_levelShowObject, false);
  for (auto& e : m_enemys)
    for (auto& shown : e.m_enemyShowObjects) SetShown(shown, false);
  ShowLevel();
  ShowEnemy();
  ShowDifficulty();
  UpdateGameInfo();
}

std::string MainMenu::Shown(const std::string& text) {
  size_t slash = text.find('/');
  // A table path needs text on both sides of its first slash and no space anywhere: "A/B" is
  // looked up, while "A/", "/B" and "A / B" are shown as they stand.
  if (slash == std::string::npos || slash == 0 || slash + 1 == text.size() || text.find(' ') != std::string::npos)
    return text;
  std::string translated = LocalizationController::TextAt(text);
  // A path with no translation shows the path itself rather than an empty label.
  return translated.empty() ? text : translated;
}

// Points into m_levels, so the result must not be kept across a change of that list. It is null
// when levelID is out of range, which includes an empty list.
LevelSetup* MainMenu::SelectedLevel() {
  return levelID >= 0 && levelID < static_cast<int32_t>(m_levels.size()) ? &m_levels[static_cast<size_t>(levelID)]
                                                                          : nullptr;
}
EnemySetup* MainMenu::SelectedEnemy() {
  return enemyID >= 0 && enemyID < static_cast<int32_t>(m_enemys.size()) ? &m_enemys[static_cast<size_t>(enemyID)]
                                                                         : nullptr;
}

void MainMenu::ShowLevel() {
  if (LevelSetup* level = SelectedLevel()) {
    SetText(m_levelNameText, Shown(level->name));
    SetText(m_levelDescriptionText, Shown(level->m_description));
    SetShown(level->m_levelShowObject, true);
  }
}

void MainMenu::ShowEnemy() {
  if (EnemySetup* e = SelectedEnemy()) {
    SetText(m_enemyNameText, Shown(e->name));
    SetText(m_enemyDescriptionText, Shown(e->m_description));
    for (auto& shown : e->m_enemyShowObjects) SetShown(shown, true);
  }
}

void MainMenu::ShowDifficulty() {
  if (difficultID >= 0 && difficultID < static_cast<int32_t>(m_difficults.size())) {
    const DifficultSetup& d = m_difficults[static_cast<size_t>(difficultID)];
    SetText(m_difficultNameText, Shown(d.name));
    SetText(m_difficultDescriptionText, Shown(d.m_description));
  }
}

void MainMenu::UpdateGameInfo() {
  SetText(m_xp_text, std::to_string(m_XP) + " XP");
  for (auto& label : xpLabels) SetText(label, std::to_string(m_XP) + " XP");
  if (LevelSetup* level = SelectedLevel()) {
    RefreshLock(LevelLockKey(*level), level->m_lockByDefault, level->m_lockState, m_selectedLevelIsLocked,
                m_buyLevelIconGO);
    SetText(m_levelPriceText, std::to_string(level->m_price));
  }
  if (EnemySetup* e = SelectedEnemy()) {
    RefreshLock(EnemyLockKey(*e), e->m_lockByDefault, e->m_lockState, m_selectedEnemyIsLocked, m_buyEnemyIconGO);
    SetText(m_enemyPriceText, std::to_string(e->m_price));
  }
  // One lock is enough to block play; difficulties have none. With no level or mode selected, its
  // flag keeps its last value, because RefreshLock was not called for it.
  bool locked = m_selectedLevelIsLocked || m_selectedEnemyIsLocked;
  SetShown(m_lockImageObject, locked);
  if (engine::Button* play = m_playButton.Get()) play->SetInteractable(!locked);
}

void MainMenu::ChangeLevel(int step) {
  // The old entry is taken before Step moves levelID, since it could not be found afterwards to be
  // hidden. At either end Step returns false and the shown object stays on.
  if (LevelSetup* old = SelectedLevel(); old && Step(levelID, step, m_levels.size()))
    SetShown(old->m_levelShowObject, false);
  ShowLevel();
  UpdateGameInfo();
}

void MainMenu::ChangeEnemy(int step) {
  if (EnemySetup* old = SelectedEnemy(); old && Step(enemyID, step, m_enemys.size()))
    for (auto& shown : old->m_enemyShowObjects) SetShown(shown, false);
  ShowEnemy();
  UpdateGameInfo();
}

void MainMenu::ChangeDifficulty(int step) {
  // A difficulty has neither show objects nor a lock, so nothing needs hiding and the play button
  // needs no refresh.
  Step(difficultID, step, m_difficults.size());
  ShowDifficulty();
}

void MainMenu::BuyMode(int modeID) {
  int* lockState = nullptr;
  int price = 0;
  std::string key;
  engine::Ref<engine::GameObject> notEnough;
  // Either branch fills in lock, price, key and warning together, so one payment path serves both.
  // lockState stays null for another modeID, a missing entry or one that is already open, and then
  // no XP is spent.
  if (LevelSetup* level = SelectedLevel(); modeID == 1 && level && m_selectedLevelIsLocked) {
    lockState = &level->m_lockState;
    price = level->m_price;
    key = LevelLockKey(*level);
    notEnough = m_level_NotEnoughXP;
  } else if (EnemySetup* e = SelectedEnemy(); modeID == 2 && e && m_selectedEnemyIsLocked) {
    lockState = &e->m_lockState;
    price = e->m_price;
    key = EnemyLockKey(*e);
    notEnough = m_enemy_NotEnoughXP;
  }
  if (!lockState) return;
  // A balance equal to the price is enough: 100 XP pays for an entry at 100 and leaves 0.
  if (m_XP < price) {
    SetShown(notEnough, true);
    return;
  }
  m_XP -= price;
  *lockState = 1;
  // The lock and the balance must be in the preferences before UpdateGameInfo runs, because
  // RefreshLock reads the lock back from there and not from lockState.
  PreferenceStore::SetInt(key, 1);
  PreferenceStore::SetInt("XP", m_XP);
  PreferenceStore::Save();
  SetShown(m_setupGameWindow, true);
  UpdateGameInfo();
}

void MainMenu::ApplyConfig() {
  if (engine::Slider* v = volumeSlider.Get()) PreferenceStore::SetFloat("Volume", v->value);
  if (engine::Slider* s = sensitivitySlider.Get()) PreferenceStore::SetFloat("Sensitivity", s->value);
  PreferenceStore::Save();
  // The volume is read back from the store, so without a slider the stored value stays in force,
  // or 1 if there is none.
  engine::AudioListener::volume = PreferenceStore::GetFloat("Volume", 1.f);
}

void MainMenu::ClearAllSaves() {
  m_XP = 0;
  SetText(m_xp_text, "0");
  // This removes the lock keys along with the rest, so UpdateGameInfo then falls back to
  // m_lockByDefault for the selected entries. It also replaces the "0" set above with "0 XP".
  PreferenceStore::DeleteAll();
  PreferenceStore::Save();
  UpdateGameInfo();
}

void MainMenu::StartGame() {
  LevelSetup* level = SelectedLevel();
  EnemySetup* e = SelectedEnemy();
  // starting_ stays set while a load is pending, so a second press cannot start another one.
  if (!level || m_selectedLevelIsLocked || m_selectedEnemyIsLocked || starting_) return;
  const std::string& scene = level->m_sceneName;
  // Checked before anything is stored, so a refused start leaves the earlier "LevelLoad" and the
  // other choices unchanged.
  if (!DestinationExists(scene)) {
    std::string why = NotOpenYetMessage(scene);
    Log::Warning("{}", why);
    SetText(messageText, why);
    if (engine::Text* t = messageText.Get()) t->gameObject()->SetActive(true);
    return;
  }
  int difficulty = difficultID >= 0 && difficultID < static_cast<int32_t>(m_difficults.size())
                       ? m_difficults[static_cast<size_t>(difficultID)].m_difficultId
                       : 0;
  // A missing monster mode is stored as 0. The difficulty is stored by its m_difficultId, not by
  // its place in the list.
  PreferenceStore::SetInt("EnemyMode", e ? e->m_enemyModeId : 0);
  PreferenceStore::SetString("GameLevel", scene);
  PreferenceStore::SetInt("GameDifficulty", difficulty);
  // The loading scene opens what "LevelLoad" names; the level-select screen keeps the name too.
  PreferenceStore::SetString("LevelLoad", scene);
  PreferenceStore::SetString("Difficulty", DifficultyName(difficulty));
  PreferenceStore::Save();
  engine::CloudSaveStore::Save();
  starting_ = true;
  // The house has no loading scene of its own: it is loaded directly. The load is polled over
  // the next frames: the menu (and the button that called this) must outlive the call.
  StartCoroutine(LoadAsync(scene == kPrologueScene ? scene : m_loadingSceneName), "LoadAsync");
}

// The scene name is taken by value so that the coroutine has its own copy while it waits over
// later frames, after StartGame has returned.
engine::Task MainMenu::LoadAsync(std::string scene) {
  auto op = engine::SceneManager::LoadSceneAsync(scene);
  while (!op->isDone) co_await engine::NextFrame();
  starting_ = false;  // only reached when the load failed: the menu stays usable
}

void MainMenu::CloseSummary() {
  SetShown(m_returnedFormGameWindow, false);
  SetShown(m_startGameWindow, true);
}

void MainMenu::QuitGame() { engine::Application::Quit(); }
