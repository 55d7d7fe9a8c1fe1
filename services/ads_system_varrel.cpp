#include "services/ads_system_varrel.h"

#include "core/tags.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/scene/reflection_codecs.h"
#include "engine/scene/world.h"
#include "engine/store/preference_store.h"
#include "localization/localization_controller.h"

MURK_REGISTER(ADS_System_Varrel)

using engine::Log;
using engine::PreferenceStore;
using engine::RewardedVideo;

void ADS_System_Varrel::Awake() {
  if (engine::DestroyIfDuplicate(this, instance)) {
    duplicate_ = true;
    return;
  }
  engine::DontDestroyOnLoad(gameObject());
  if (!PreferenceStore::HasKey("UserID")) {
    PreferenceStore::SetInt("UserID", engine::Random::Range(10000000, 99999999));
    PreferenceStore::Save();
  }
  // The device's service lives on the front's object, so it travels with it.
  RewardedVideo* video = GetComponent<RewardedVideo>();
  if (!video) video = gameObject()->AddComponent<RewardedVideo>();
  service_ = video;
}

void ADS_System_Varrel::OnEnable() {
  if (duplicate_) return;
  if (RewardedVideo* video = service_.Get()) Subscribe(video);
}

void ADS_System_Varrel::OnDisable() {
  if (RewardedVideo* video = service_.Get()) Unsubscribe(video);
}

void ADS_System_Varrel::Start() {
  RewardedVideo* video = service_.Require("the rewarded-video service");
  if (!video) return;
  Log::Message("Advertising id: none on this device; validating the advertising integration");
  std::string userId = std::to_string(PreferenceStore::GetInt("UserID"));
  if (applicationKey.empty())
    Log::Warning("No advertising application key is set; rewarded videos come from the device only");
  video->Init(userId);
  controlGAME = engine::GameObject::FindWithTag(Tags::GameController);
}

void ADS_System_Varrel::Subscribe(RewardedVideo* video) {
  video->onInitialized = [this] {
    LoadAll();
    Log::Message("Advertising service initialised");
  };
  video->onAvailabilityChanged = [this](bool available) {
    Log::Message("Rewarded video availability changed: {}", available ? "available" : "not available");
    if (!available) LoadAll();
  };
  video->onOpened = [] { Log::Message("Rewarded video opened"); };
  video->onStarted = [] { Log::Message("Rewarded video started"); };
  video->onEnded = [] { Log::Message("Rewarded video ended"); };
  video->onClosed = [] { Log::Message("Rewarded video closed"); };
  video->onShowFailed = [](const std::string& reason) { Log::Message("Rewarded video show failed: {}", reason); };
  video->onRewarded = [this](const std::string& placement, const std::string& name, int amount) {
    // A copy: the action may ask for the next video and so replace currentCallback.
    std::function<void()> callback = currentCallback;
    if (callback) callback();
    Log::Message("Rewarded video reward granted: {} {} (placement {})", amount, name, placement);
  };
}

void ADS_System_Varrel::Unsubscribe(RewardedVideo* video) {
  video->onInitialized = nullptr;
  video->onAvailabilityChanged = nullptr;
  video->onOpened = video->onStarted = video->onEnded = video->onClosed = nullptr;
  video->onShowFailed = nullptr;
  video->onRewarded = nullptr;
}

void ADS_System_Varrel::LoadAll() {
  if (RewardedVideo* video = service_.Require("the rewarded-video service")) video->Load();
}

void ADS_System_Varrel::OnShow_Reward(std::function<void()> callback) {
  currentCallback = std::move(callback);
  Log::Message("Showing Reward");
  RewardedVideo* video = service_.Require("the rewarded-video service");
  if (video && video->IsAvailable()) {
    video->panelTitle = LocalizationController::Text("Services", "SponsorTitle");
    video->panelCountdown = LocalizationController::Text("Services", "SponsorCountdown");
    video->panelSkip = LocalizationController::Text("Services", "SponsorSkip");
    video->Show();
  } else {
    Log::Message("No rewarded video is available");
  }
}
