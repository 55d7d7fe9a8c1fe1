/*
 * Runs the loading screen: shows a phrase for a fixed time, then loads the destination while a bar
 * fills. Start picks one of two coroutines, which take the destination from the preference store
 * when sceneN is set and from GameControll otherwise. Both pass it through SafeDestination, start
 * it with BeginLoading, and record the level once its scene is read but before the load is done.
 * The operation is kept in loading_, which must be set before SceneRead is asked. A failed load
 * ends in LeaveForTheMenu.
 */
#include "levels/load_level.h"

#include "core/level_keys.h"
#include "core/tags.h"
#include "enemies/enemy_interact_point.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/packages/localization_terms.h"
#include "engine/render/camera.h"
#include "engine/scene/reflection_codecs.h"
#include "engine/scene/world.h"
#include "engine/time/time.h"
#include "engine/store/cloud_save_store.h"
#include "engine/store/preference_store.h"
#include "levels/level_catalogue.h"
#include "levels/loading_curtain.h"
#include "play/game_controll.h"

MURK_REGISTER(LoadLevel)

using engine::GameObject;
using engine::Log;
using engine::PreferenceStore;

namespace {

constexpr const char* kTrueEnd = "Level 9223372036854775807";

// The player may arrive switched off; the tag lookup of active objects would miss him.
GameObject* FindWithTagIncludingInactive(const char* tag) {
  GameObject* found = nullptr;
  engine::World::Get().ForEachObject([&](GameObject* go) {
    // The walk can't be stopped early, so the test on found keeps the first match.
    if (!found && go->CompareTag(tag)) found = go;
  });
  return found;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return 0;
}

}  // namespace

// Reads two hex digits per channel, without a leading '#', which would count as a zero digit and
// shift the pairs. "FF8000" gives 255/255 = 1, 128/255 = about 0.5, and 0. A missing pair gives 0,
// and alpha is always 1.
engine::Color LoadLevel::ColorFromHex(const std::string& hex) {
  auto channel = [&](size_t i) {
    if (hex.size() < i + 2) return 0.f;
    return static_cast<float>(HexDigit(hex[i]) * 16 + HexDigit(hex[i + 1])) / 255.f;
  };
  return {channel(0), channel(2), channel(4), 1};
}

void LoadLevel::Awake() {
  mainCamera = GameObject::FindWithTag(Tags::MainCamera);
  gameControlVar = GameObject::FindWithTag(Tags::GameController);
  player = FindWithTagIncludingInactive(Tags::Player);
  if (GameObject* cam = mainCamera.Get()) colorGrader = cam->GetComponent("ColorGrading");
  // Switched on in Awake, so the player is already active when Start begins the curtain.
  if (GameObject* p = player.Get(); p && !p->activeSelf()) p->SetActive(true);
}

void LoadLevel::Start() {
  std::vector<std::string> messages;
  // The terms are numbered from 1 but the vector from 0, so Message1 is at index 0. A missing
  // translation is added as an empty string, which keeps the vector at kPhraseCount entries for
  // the random pick below.
  for (int i = 1; i <= kPhraseCount; ++i)
    messages.push_back(engine::LocalizationTerms::Translate("Message" + std::to_string(i)).value_or(""));
  randomPhrase = messages[engine::Random::Range(0, kPhraseCount)];
  adsPassou = true;
  if (sceneN) StartCoroutine(LoadLevelByStore(), "LoadLevelByStore");
  else StartCoroutine(LoadLevelByController(), "LoadLevelByController");
}

// From the menu no player comes along; the screen's own phrase stands in for his curtain.
void LoadLevel::ShowPhrase() {
  ShowLoadingCurtain(player.Get(), randomPhrase);
  if (engine::Text* t = phraseText.Get()) t->SetText(randomPhrase);
  ShowProgress(0);
}

// The bar's first half is the phrase's four seconds, the second half the load itself.
void LoadLevel::ShowProgress(float fill) {
  if (engine::Image* bar = progressBar.Get()) bar->SetFillAmount(fill);
}

engine::Task LoadLevel::WaitShowingProgress() {
  // Half the elapsed share is shown: after two of the four seconds the bar is at 0.5 * 2 / 4 =
  // 0.25.
  for (float waited = 0; waited < kPhraseTime; waited += engine::Time::deltaTime()) {
    ShowProgress(0.5f * waited / kPhraseTime);
    co_await engine::NextFrame();
  }
}

std::string LoadLevel::SafeDestination(const std::string& destination, bool levelFallback) {
  if (DestinationExists(destination)) return destination;
  // FirstLevel can name a level this build lacks, so its answer is tested too before it is
  // preferred to the menu.
  std::string instead = levelFallback && DestinationExists(FirstLevel()) ? FirstLevel() : kMenuScene;
  Log::Warning("The loading screen has no scene '{}' to load; going to '{}' instead", destination, instead);
  return instead;
}

// A level whose file has mistakes fails while it is read; the curtain must not stay up for good.
void LoadLevel::LeaveForTheMenu(const std::string& destination) {
  // If the menu itself was the failed destination, loading it again would only repeat the failure.
  if (destination == kMenuScene || !DestinationExists(kMenuScene)) return;
  Log::Error("Scene '{}' couldn't be loaded; going to the menu instead", destination);
  loading_ = engine::SceneManager::LoadSceneAsync(kMenuScene);
}

bool LoadLevel::BeginLoading(const std::string& destination) {
  loading_ = engine::SceneManager::LoadSceneAsync(destination);
  // Only a level counts as reached; the menu as a way out of a bad destination does not.
  recording_ = destination != kMenuScene;
  return !loading_->isDone;
}

// A file with mistakes fails while it is read; the level counts as reached only once it was read.
bool LoadLevel::SceneRead() const { return loading_->progress >= 0.9f && !loading_->failed; }

void LoadLevel::SetBackground(engine::Color c) {
  if (GameObject* cam = mainCamera.Get())
    if (auto* camera = cam->GetComponent<engine::Camera>()) camera->backgroundColor = c;
}

void LoadLevel::ListenerOn() {
  GameObject* p = player.Get();
  auto* pc = p ? p->GetComponent<PlayerController>() : nullptr;
  // The listener is reached through player, controller and reference, and a missing link simply
  // leaves it alone.
  if (engine::AudioListener* al = pc ? pc->playerAL.Get() : nullptr) al->SetEnabled(true);
}

engine::Task LoadLevel::LoadLevelByController() {
  ShowPhrase();
  co_await WaitShowingProgress();
  GameControll* gc = nullptr;
  if (GameObject* g = gameControlVar.Require("LoadLevel.gameControlVar")) gc = g->GetComponent<GameControll>();
  // Without a controller the name is empty, which is no destination, so the menu is loaded.
  std::string destination = SafeDestination(gc ? gc->loadLevel : std::string(), false);
  if (!BeginLoading(destination)) co_return;
  while (!loading_->isDone) {
    // This holds on every frame from the scene being read until the load is done, so the block may
    // run several times. Whatever is added here must bear repeating.
    if (SceneRead() && recording_) {
      if (destination == kTrueEnd) SetBackground({1, 1, 1, 1});
      if (destination == "The PoolRooms") {
        SetBackground(ColorFromHex(hexColor));
      } else if (GameObject* cam = mainCamera.Get()) {
        if (auto* camera = cam->GetComponent<engine::Camera>()) camera->farClipPlane = 400;
      }
      if (destination == "Level 2") SetBackground({0, 0, 0, 1});
      ListenerOn();
      PreferenceStore::SetString(destination, "Unlocked");
      PreferenceStore::SetString("LastLevel", destination);
      PreferenceStore::Save();
    }
    // Progress up to 0.9 is stretched over the bar's second half: 0.45 gives 0.5 + 0.5 * 0.5 =
    // 0.75, and 0.9 fills it. The min keeps later progress from passing 1.
    ShowProgress(0.5f + 0.5f * std::min(loading_->progress / 0.9f, 1.f));
    co_await engine::NextFrame();
  }
  if (loading_->failed) LeaveForTheMenu(destination);
}

engine::Task LoadLevel::LoadLevelByStore() {
  ShowPhrase();
  co_await WaitShowingProgress();
  // LevelLoad is written by the level-select code and by level94enterer; a run without it begins
  // at the first level. Unlike the controller route, a stored level that doesn't exist falls back
  // to the first level before the menu.
  std::string destination = PreferenceStore::HasKey("LevelLoad") ? PreferenceStore::GetString("LevelLoad") : FirstLevel();
  destination = SafeDestination(destination, true);
  if (!BeginLoading(destination)) co_return;
  while (!loading_->isDone) {
    if (SceneRead() && recording_) {
      if (destination == kTrueEnd) {
        engine::CloudSaveStore::Set("LastLevel", 1);
        engine::CloudSaveStore::Save();
        SetBackground({1, 1, 1, 1});
      }
      if (destination == "The PoolRooms") SetBackground(ColorFromHex(hexColor));
      if (destination == "Level 2") SetBackground({0, 0, 0, 1});
      ListenerOn();
      PreferenceStore::SetInt(destination, 1);
      PreferenceStore::SetString("LastLevel", destination);
      PreferenceStore::Save();
      // A level without a key table entry has no cloud flag and is recorded in the preference
      // store only.
      if (const LevelKey* k = FindLevelKey(destination)) {
        engine::CloudSaveStore::Set(k->cloudFlag, 1);
        engine::CloudSaveStore::Save();
        if (destination == "Level 0") Log::Message("savedLevel0");
      }
      PreferenceStore::SetInt(destination, 1);
    }
    ShowProgress(0.5f + 0.5f * std::min(loading_->progress / 0.9f, 1.f));
    co_await engine::NextFrame();
  }
  // The loop also ends on failure, since a failed operation counts as done; without this test the
  // loading screen would stay up.
  if (loading_->failed) LeaveForTheMenu(destination);
}
