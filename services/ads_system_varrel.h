#pragma once
// The advertising front: one per process, it asks the platform's rewarded-video service for a
// video and runs the requester's action when the viewer has earned the reward.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "engine/device/offer_wall.h"
#include "engine/device/rewarded_video.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"

class ADS_System_Varrel : public engine::Component {
  MURK_COMPONENT(ADS_System_Varrel, engine::Component)
 public:
  static inline engine::Ref<ADS_System_Varrel> instance;

  // The advertising network's key for this application; supplied by the build's settings,
  // never kept in the code.
  MURK_FIELD(std::string, applicationKey);
  MURK_FIELD(engine::Ref<engine::GameObject>, controlGAME);
  // The action of the latest request; replaced by each request, kept after it has run.
  std::function<void()> currentCallback;

  // Shows a rewarded video; callback runs when the reward is granted. Without a video nothing
  // runs and nothing is retried.
  void OnShow_Reward(std::function<void()> callback);
  void LoadAll();
  MURK_OP(LoadAll)
  // Opens the offer wall when the service has one; its credits become gold.
  void OnShow_Offerwall();
  MURK_OP(OnShow_Offerwall)
  // The gold an offer-wall credit text is worth: a whole number, not negative, at most what the
  // gold variable can still hold; nullopt (logged) for anything else.
  static std::optional<int32_t> CreditsToGold(const std::string& credits, int32_t gold);

  engine::RewardedVideo* Service() const { return service_.Get(); }
  engine::OfferWall* Offers() const { return offers_.Get(); }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

 private:
  void Subscribe(engine::RewardedVideo* video);
  static void Unsubscribe(engine::RewardedVideo* video);
  void SubscribeOffers(engine::OfferWall* wall);
  void OnOfferwallCredited(const std::map<std::string, std::string>& credits);
  engine::Ref<engine::RewardedVideo> service_;
  engine::Ref<engine::OfferWall> offers_;
  bool duplicate_ = false;
};
