/*
 * Connects the game to the rewarded-video and offer-wall services and pays out what they grant.
 * Awake keeps one instance and puts both services on its object, OnEnable attaches the handlers,
 * and Start initialises the video service, whose answer triggers the first load. A requester's
 * action waits in currentCallback until the reward event runs it, while offer-wall credits go
 * straight to the saved gold.
 */
#include "services/ads_system_varrel.h"

#include <algorithm>
#include <charconv>

#include "core/tags.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/scene/reflection_codecs.h"
#include "engine/scene/world.h"
#include "engine/device/advertising_id.h"
#include "engine/store/cloud_save_store.h"
#include "engine/store/preference_store.h"
#include "localization/localization_controller.h"

MURK_REGISTER(ADS_System_Varrel)

using engine::Log;
using engine::PreferenceStore;
using engine::RewardedVideo;

void ADS_System_Varrel::Awake() {
  if (engine::DestroyIfDuplicate(this, instance)) {
    // The flag makes OnEnable skip this copy. Its service references stay empty, so OnDisable
    // finds no handlers to clear.
    duplicate_ = true;
    return;
  }
  engine::DontDestroyOnLoad(gameObject());
  // The id is drawn once and kept in the preferences, so later launches give the video service the
  // same user.
  if (!PreferenceStore::HasKey("UserID")) {
    PreferenceStore::SetInt("UserID", engine::Random::Range(10000000, 99999999));
    PreferenceStore::Save();
  }
  // The device's service lives on the front's object, so it travels with it.
  RewardedVideo* video = GetComponent<RewardedVideo>();
  // A service component already on the object is reused, so no second one is added beside it.
  if (!video) video = gameObject()->AddComponent<RewardedVideo>();
  service_ = video;
  engine::OfferWall* wall = GetComponent<engine::OfferWall>();
  offers_ = wall ? wall : gameObject()->AddComponent<engine::OfferWall>();
}

void ADS_System_Varrel::OnEnable() {
  if (duplicate_) return;
  if (RewardedVideo* video = service_.Get()) Subscribe(video);
  if (engine::OfferWall* wall = offers_.Get()) SubscribeOffers(wall);
}

void ADS_System_Varrel::OnDisable() {
  // The handlers capture this object, so they are cleared while it is disabled; otherwise a
  // service could call into it after its destruction. OnEnable attaches them again.
  if (RewardedVideo* video = service_.Get()) Unsubscribe(video);
  if (engine::OfferWall* wall = offers_.Get()) {
    wall->onOpened = wall->onClosed = nullptr;
    wall->onShowFailed = nullptr;
    wall->onCredited = nullptr;
    wall->onAvailabilityChanged = nullptr;
  }
}

void ADS_System_Varrel::Start() {
  RewardedVideo* video = service_.Require("the rewarded-video service");
  if (!video) return;
  Log::Message("Advertising id: {}; validating the advertising integration", engine::AdvertisingId());
  std::string userId = std::to_string(PreferenceStore::GetInt("UserID"));
  if (applicationKey.empty())
    Log::Warning("No advertising application key is set; rewarded videos come from the device only");
  // Init comes after OnEnable has subscribed, so onInitialized is in place when the service
  // reports back.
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
    // Losing the current video asks for a new one, so that a later request can find one ready.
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
    // The action runs on the reward event, not on closing, so a video closed without a reward
    // grants nothing. An empty action is skipped.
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
  // Stored before Show, so the reward handler finds this request's action even if the reward comes
  // at once.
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

void ADS_System_Varrel::SubscribeOffers(engine::OfferWall* wall) {
  wall->onOpened = [] { Log::Message("Offer wall opened"); };
  wall->onClosed = [] { Log::Message("Offer wall closed"); };
  wall->onShowFailed = [](const std::string& reason) { Log::Message("Offer wall show failed: {}", reason); };
  wall->onAvailabilityChanged = [](bool available) {
    Log::Message("Offer wall availability: {}", available ? "available" : "not available");
  };
  wall->onCredited = [this](const std::map<std::string, std::string>& credits) { OnOfferwallCredited(credits); };
}

void ADS_System_Varrel::OnShow_Offerwall() {
  engine::OfferWall* wall = offers_.Require("the offer wall");
  if (wall && wall->IsAvailable()) wall->Show();
  else Log::Message("The offer wall is not available");
}

std::optional<int32_t> ADS_System_Varrel::CreditsToGold(const std::string& credits, int32_t gold) {
  int64_t n = 0;
  auto [end, ec] = std::from_chars(credits.data(), credits.data() + credits.size(), n);
  // The whole text must be digits with an optional leading minus. "12.5" stops at the point and
  // "+5" or " 5" at the first character, so they are refused, as is an empty text.
  if (credits.empty() || ec == std::errc::invalid_argument || end != credits.data() + credits.size()) {
    Log::Warning("Offer wall credits '{}' are not a whole number; ignored", credits);
    return std::nullopt;
  }
  // Out of range, from_chars leaves n unchanged at 0, so the sign decides: a huge negative text is
  // refused below and a huge positive one is cut to the room left.
  if (ec == std::errc::result_out_of_range) n = credits[0] == '-' ? -1 : INT64_MAX;
  if (n < 0) {
    Log::Warning("Offer wall credits '{}' are negative; refused", credits);
    return std::nullopt;
  }
  // With 2147483600 gold the room is 47, so credits of "100" add 47. A negative balance counts as
  // 0 here, which keeps the room within int32_t.
  int64_t room = int64_t{INT32_MAX} - std::max<int64_t>(gold, 0);
  if (n > room) {
    Log::Warning("Offer wall credits '{}' would overflow the gold; {} added", credits, room);
    n = room;
  }
  return static_cast<int32_t>(n);
}

void ADS_System_Varrel::OnOfferwallCredited(const std::map<std::string, std::string>& credits) {
  auto text = [&](const char* key) {
    auto it = credits.find(key);
    // A missing key reads as an empty text, which CreditsToGold refuses, so an event without
    // "credits" changes no gold.
    return it == credits.end() ? std::string() : it->second;
  };
  Log::Message("Offer wall credited: {} credits, {} in total", text("credits"), text("totalCredits"));
  int32_t gold = engine::CloudSaveStore::Get("Gold");
  std::optional<int32_t> add = CreditsToGold(text("credits"), gold);
  // Refused credits and a plain 0 both end here without writing the save.
  if (!add || *add == 0) return;
  // The sum cannot overflow, because CreditsToGold limited the amount using this same gold value.
  engine::CloudSaveStore::Set("Gold", gold + *add);
  engine::CloudSaveStore::Save();
}
