/*
 * Keeps the level-select screen's choices in the preference store and starts the chosen game from
 * them. Awake copies cloud progress into the store, the buttons then write the level and
 * difficulty, and Update reads both back to show them. StartGame checks that the destination
 * exists, and then loads the prologue's scene directly or stores the level and goes through the
 * loading scene. No choice is kept in a member, so the store is the one state these methods share.
 */
#include "levels/level_unlock_handler.h"

#include "core/level_keys.h"
#include "engine/base/log.h"
#include "engine/device/application.h"
#include "engine/scene/reflection_codecs.h"
#include "engine/scene/scene_manager.h"
#include "engine/store/cloud_save_store.h"
#include "engine/store/preference_store.h"
#include "levels/level_catalogue.h"

MURK_REGISTER(LevelUnlockHandler)

using engine::Log;
using engine::PreferenceStore;
using GameLevel = LevelUnlockHandler::GameLevel;
using Difficulty = LevelUnlockHandler::Difficulty;

namespace {
constexpr const char* kMirrorOrder[] = {"Level 94", "Level 0", "Level 1", "Level 2", "Level Fun", "The PoolRooms",
                                        "The End", "Kitty", "RunForYourLifeLevel", "DarkPoolrooms",
                                        "Level 9223372036854775807"};
}  // namespace

// The enum value is the index into kLevelKeys, so the enum and the table must keep the same order.
// Prologue is the twelfth name, value 11, just past the eleven keys, and so gives an empty string.
std::string LevelUnlockHandler::GetLevelKey(GameLevel level) {
  int i = static_cast<int>(level);
  if (i < 0 || i >= static_cast<int>(std::size(kLevelKeys))) return {};
  return std::string(kLevelKeys[i].key);
}

bool LevelUnlockHandler::HasLevel(GameLevel level) {
  std::string key = GetLevelKey(level);
  // The empty key is ruled out first, so the prologue and out-of-range values report false without
  // asking the store.
  return !key.empty() && PreferenceStore::HasKey(key);
}

// The reverse of GetLevelKey: the position of the matching key becomes the enum value. A name that
// matches no key falls back to Prologue, so callers can't tell an unknown name from the prologue.
GameLevel LevelUnlockHandler::GetGameLevelFromString(const std::string& levelName) {
  for (int i = 0; i < static_cast<int>(std::size(kLevelKeys)); ++i)
    if (kLevelKeys[i].key == levelName) return static_cast<GameLevel>(i);
  return GameLevel::Prologue;
}

GameLevel LevelUnlockHandler::GetCurrentLevel() {
  if (!PreferenceStore::HasKey("CurrentLevel")) return GameLevel::Prologue;
  return GetGameLevelFromString(PreferenceStore::GetString("CurrentLevel"));
}

// The name is stored unchecked. One that is not in the key table is read back by GetCurrentLevel
// as the prologue.
void LevelUnlockHandler::SetLevelByString(std::string levelName) {
  PreferenceStore::SetString("CurrentLevel", levelName);
  PreferenceStore::Save();
}

void LevelUnlockHandler::SetLevel(GameLevel level) {
  PreferenceStore::SetString(LevelKey, GetLevelKey(level));
  PreferenceStore::Save();
}

void LevelUnlockHandler::UnlockLevel(GameLevel level) {
  PreferenceStore::SetInt(engine::EnumName(level), 1);
  PreferenceStore::Save();
}

void LevelUnlockHandler::SetDifficulty(Difficulty difficulty) {
  PreferenceStore::SetInt(DifficultyKey, static_cast<int>(difficulty));
  PreferenceStore::Save();
}

Difficulty LevelUnlockHandler::GetDifficulty() {
  if (!PreferenceStore::HasKey(DifficultyKey)) return Difficulty::Easy;
  return static_cast<Difficulty>(PreferenceStore::GetInt(DifficultyKey));
}

// Difficulty is stored twice, as a number under DifficultyKey and as a word under "Difficulty";
// GetDifficulty reads only the number. Hard, for example, is stored as 2 and as "Hard". Keep both
// in step when changing any of these three setters.
void LevelUnlockHandler::SetDifficultyToEasy() {
  SetDifficulty(Difficulty::Easy);
  PreferenceStore::SetString("Difficulty", "Easy");
  PreferenceStore::Save();
}

void LevelUnlockHandler::SetDifficultyToMedium() {
  SetDifficulty(Difficulty::Medium);
  PreferenceStore::SetString("Difficulty", "Medium");
  PreferenceStore::Save();
}

void LevelUnlockHandler::SetDifficultyToHard() {
  SetDifficulty(Difficulty::Hard);
  PreferenceStore::SetString("Difficulty", "Hard");
  PreferenceStore::Save();
}

bool LevelUnlockHandler::IsLevelUnlockedInCloud(const std::string& levelName) {
  const ::LevelKey* k = FindLevelKey(levelName);
  // A name without a key table entry gives null and counts as locked, before the cloud store is
  // asked.
  return k && engine::CloudSaveStore::Get(k->cloudFlag) == 1;
}

void LevelUnlockHandler::MirrorCloudLevelFlags() {
  Log::Message("Mirroring the cloud level flags");
  for (std::string key : kMirrorOrder) {
    // A level without its cloud flag is skipped, not cleared, so progress made only on this device
    // stays.
    if (!IsLevelUnlockedInCloud(key)) continue;
    PreferenceStore::SetInt(key, 1);
    if (key == "Level 94" || key == "Level 0" || key == "Level 1" || key == "Level Fun")
      Log::Message("{} unlocked from the cloud", key);
  }
  PreferenceStore::Save();
  Log::Message("Cloud level flags mirrored");
}

void LevelUnlockHandler::Awake() { MirrorCloudLevelFlags(); }

void LevelUnlockHandler::Start() {
  UnlockLevel(GameLevel::Prologue);
  PreferenceStore::SetString("GameMode", "Offline");
  PreferenceStore::Save();
  Log::Message("Game mode: {}", PreferenceStore::GetString("GameMode"));
  if (engine::Text* t = versionText.Get()) t->SetText("v" + engine::Application::Version());
}

void LevelUnlockHandler::Update() {
  engine::Text* t = choiceText.Get();
  if (!t) return;
  GameLevel level = GetCurrentLevel();
  std::string name = level == GameLevel::Prologue ? "the house" : GetLevelKey(level);
  std::string line = "Chosen: " + name + "    Difficulty: " + engine::EnumName(GetDifficulty());
  // The line is built every frame, which lets a choice made by any button show up without a
  // notification, but the text is set only when it differs.
  if (t->text != line) t->SetText(line);
}

void LevelUnlockHandler::Say(const std::string& message) {
  Log::Warning("{}", message);
  if (engine::Text* t = messageText.Get()) {
    t->SetText(message);
    // The message object may be switched off in the scene, so it is switched on after its text is
    // set.
    t->gameObject()->SetActive(true);
  }
}

void LevelUnlockHandler::StartGame() {
  PreferenceStore::SetString("GameMode", "Offline");
  PreferenceStore::Save();
  GameLevel level = GetCurrentLevel();
  if (level == GameLevel::Prologue) {
    // The prologue has no level key, so it is checked and loaded by its own scene name and leaves
    // LevelLoad as it was.
    if (!DestinationExists(kPrologueScene)) return Say(NotOpenYetMessage(kPrologueScene));
    LoadS(kPrologueScene);
    return;
  }
  std::string key = GetLevelKey(level);
  // Refused before anything is stored: the loading scene would otherwise be handed a level it
  // cannot open.
  if (!DestinationExists(key)) return Say(NotOpenYetMessage(key));
  // LoadLevel's store route takes its destination from this entry, so it has to be written before
  // the loading scene starts.
  PreferenceStore::SetString("LevelLoad", key);
  LoadS("LoadingScene_N");
}

void LevelUnlockHandler::LoadS(std::string sceneName) { StartCoroutine(LoadScene(std::move(sceneName)), "LoadScene"); }

// The name is taken by value because the coroutine can outlive the caller's string; its frame must
// own a copy.
engine::Task LevelUnlockHandler::LoadScene(std::string sceneName) {
  auto op = engine::SceneManager::LoadSceneAsync(sceneName);
  while (!op->isDone) co_await engine::NextFrame();
}

void LevelUnlockHandler::ExitGame() { engine::Application::Quit(); }
void LevelUnlockHandler::OpenChatInvite() { engine::Application::OpenURL(kChatInviteLink); }
void LevelUnlockHandler::OpenSocialPage() { engine::Application::OpenURL(kSocialPageLink); }
