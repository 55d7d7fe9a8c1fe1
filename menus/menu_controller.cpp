/*
 * Runs the main menu: clears away what a finished game left behind, shows the stored currencies,
 * and leads into the game. The ways in check that their destination exists and then meet in Begin,
 * which lets one load run at a time and hands it to LoadAsync. A refusal goes through Say to the
 * log and the message label. Which level opens is passed on through the "LevelLoad" preference, so
 * it has to be written before LoadGameN reads it.
 */
#include "menus/menu_controller.h"

#include "core/tags.h"
#include "engine/base/log.h"
#include "engine/device/application.h"
#include "engine/scene/reflection_codecs.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/world.h"
#include "engine/store/cloud_save_store.h"
#include "engine/store/preference_store.h"
#include "inventory/save_system.h"
#include "levels/level_catalogue.h"
#include "levels/level_unlock_handler.h"
#include "menus/offer_wall_panel.h"
#include "progression/save_system.h"
#include "services/ads_system_varrel.h"

MURK_REGISTER(MenuController)

using engine::CloudSaveStore;
using engine::GameObject;
using engine::Log;
using engine::PreferenceStore;

namespace {
// The survivors may be switched off (a player under a closed panel); they go all the same.
GameObject* FindSurvivor(const char* tag) {
  // The walk visits every object, so the check on found keeps the first match.
  GameObject* found = nullptr;
  engine::World::Get().ForEachObject([&](GameObject* go) {
    if (!found && go->CompareTag(tag)) found = go;
  });
  return found;
}
}  // namespace

// Awake only finds the survivors; Start destroys them. Either may be null, as when no game was
// played before.
void MenuController::Awake() {
  gameController = FindSurvivor(Tags::GameController);
  player = FindSurvivor(Tags::Player);
  Log::Message("Level 0: {}", CloudSaveStore::Get("Level0"));
}

void MenuController::Start() {
  if (engine::Text* v = version.Get()) v->SetText("v" + engine::Application::Version());
  // Fading to 0 in no time makes the cover transparent at once, whatever alpha the scene gave it.
  // Begin later fades the same image back in.
  if (engine::Image* fade = fadeOut.Get()) {
    fade->gameObject()->SetActive(true);
    fade->CrossFadeAlpha(0, 0, true);
  }
  if (GameObject* gc = gameController.Get()) engine::Destroy(gc);
  if (GameObject* p = player.Get()) engine::Destroy(p);
  CloudSaveStore::Load();
  // Counts starts of this component, not launches of the program. The promotion appears from the
  // fourth start on, the rating prompt from the second.
  int sessions = PreferenceStore::GetInt("SessionCount", 0) + 1;
  PreferenceStore::SetInt("SessionCount", sessions);
  if (sessions > 3)
    if (GameObject* promo = otherGameRedirect.Get()) promo->SetActive(true);
  PreferenceStore::Save();
  // Must come after the new count is stored, because CallRating reads "SessionCount" back from the
  // preferences. On a first start it finds 1 and shows nothing.
  if (!ratingAsked_ && ratingOBJ) {
    ratingAsked_ = true;
    CallRating();
  }
}

void MenuController::CallRating() {
  if (PreferenceStore::GetInt("SessionCount", 0) > 1)
    if (GameObject* prompt = ratingOBJ.Get()) prompt->SetActive(true);
}

// The panel comes first, the ads system stands in when there is no panel, and with neither the
// press is only logged.
void MenuController::ShowOffer() {
  if (OfferWallPanel* panel = offerWallPanel.Get()) panel->Open();
  else if (ADS_System_Varrel* ads = ADS_System_Varrel::instance.Get()) ads->OnShow_Offerwall();
  else Log::Message("The offer wall is not available");
}

void MenuController::Update() {
  // Read again each frame, so a value changed elsewhere shows without a notification. The stored
  // name can differ from the field's: valueRadio shows "Radar".
  const std::pair<engine::Ref<engine::Text>*, const char*> labels[] = {
      {&gemsValue, "Gems"}, {&goldValue, "Gold"}, {&valueAlmond, "Almond"}, {&valueRadio, "Radar"}, {&valueBattery, "Battery"}};
  for (auto [label, variable] : labels)
    if (engine::Text* t = label->Get()) t->SetText(std::to_string(CloudSaveStore::Get(variable)));
}

void MenuController::Say(const std::string& message) {
  Log::Warning("{}", message);
  if (engine::Text* t = messageText.Get()) {
    t->SetText(message);
    t->gameObject()->SetActive(true);
  }
}

void MenuController::Load(const std::string& scene, bool fade) {
  if (!DestinationExists(scene)) return Say(NotOpenYetMessage(scene));
  Begin(scene, fade);
}

// Does not check the scene itself, so callers must do so first. loading_ is raised before the
// coroutine starts and lowered by LoadAsync, and a call in between is ignored.
void MenuController::Begin(const std::string& scene, bool fade) {
  if (loading_) return;  // one way into the game at a time
  loading_ = true;
  sceneToLoad = scene;
  if (engine::Image* f = fade ? fadeOut.Get() : nullptr) {
    f->gameObject()->SetActive(true);
    f->CrossFadeAlpha(1, kFadeTime, true);
  }
  StartCoroutine(LoadAsync(scene), "LoadAsync");
  CloudSaveStore::Save();
}

engine::Task MenuController::LoadAsync(std::string scene) {
  auto op = engine::SceneManager::LoadSceneAsync(scene);
  while (!op->isDone) co_await engine::NextFrame();
  loading_ = false;  // only reached when the load failed; the menu stays usable
}

void MenuController::LoadGame() {
  if (!DestinationExists(kPrologueScene)) return Say(NotOpenYetMessage(kPrologueScene));
  // Begin makes the same check, but it is needed here too: a press during a running load must not
  // erase the saves. The destination is checked first for the same reason.
  if (loading_) return;
  // A new game: no bag or chest of an earlier one comes back.
  InventoryPlus::SaveSystem::ForgetSaves();
  Begin(kPrologueScene, true);
}

void MenuController::LoadGameN() {
  // "LoadingScene_N" opens the stored "LevelLoad"; a level this build lacks is refused here.
  std::string level = PreferenceStore::HasKey("LevelLoad") ? PreferenceStore::GetString("LevelLoad") : FirstLevel();
  if (!DestinationExists(level)) return Say(NotOpenYetMessage(level));
  Begin("LoadingScene_N", true);
}

void MenuController::ContinueGame() {
  // LoadGameN takes its level from this preference, so it is written first.
  PreferenceStore::SetString("LevelLoad", SaveSystem::ContinueLevel());
  PreferenceStore::Save();
  LoadGameN();
}

void MenuController::OpenLevelSelect() { Load("MainMenu", false); }

// Records the choice without loading anything; a later LoadGameN opens it.
void MenuController::SetLevel() { PreferenceStore::SetString("LevelLoad", setLevel); }

void MenuController::OpenRate() { engine::Application::OpenURL(kRateLink); }
void MenuController::OpenCommunityInvite() { engine::Application::OpenURL(kCommunityLink); }

void MenuController::OpenDesktopStorePage() {
  if (GameObject* panel = desktopStoreRedirect.Get()) panel->SetActive(false);
  engine::Application::OpenURL(kDesktopStoreLink);
}

void MenuController::OpenOtherGamePage() {
  if (GameObject* panel = otherGameRedirect.Get()) panel->SetActive(false);
  engine::Application::OpenURL(kOtherGameLink);
}

void MenuController::MirrorCloudLevelFlags() { LevelUnlockHandler::MirrorCloudLevelFlags(); }

void MenuController::TestUnlock() { CloudSaveStore::Set("Level0", 1); }

void MenuController::QuitGame() { engine::Application::Quit(); }
