/*
 * Checks the advertising front together with the rewarded video service behind it. A front is
 * placed in the world, a frame or two lets it start the service, and the test then changes the
 * service's flags or asks for a reward. Rewards are counted after a further frame. The front holds
 * one action at a time, so a new request overwrites the one before it.
 */
#include <gtest/gtest.h>

#include "engine/base/random.h"
#include "engine/scene/world.h"
#include "engine/store/preference_store.h"
#include "services/ads_system_varrel.h"
#include "tests/world_store_fixture.h"

using engine::Log;
using engine::PreferenceStore;
using engine::RewardedVideo;

class AdsTest : public murk::testing::WorldStoreTest {
 protected:
  void SetUp() override {
    WorldStoreTest::SetUp();
    // A fixed seed makes the drawn user id the same on each run.
    engine::Random::InitState(3);
  }
  ADS_System_Varrel* MakeFront(const char* name = "Ads") {
    return engine::GameObject::Create(name)->AddComponent<ADS_System_Varrel>();
  }
};

TEST_F(AdsTest, FirstLaunchStoresAnEightDigitUserIdAndLaterLaunchesKeepIt) {
  ADS_System_Varrel* ads = MakeFront();
  int id = PreferenceStore::GetInt("UserID");
  EXPECT_GE(id, 10000000);
  EXPECT_LT(id, 99999999);
  // Reads the preferences afresh, so an id that was set but not saved would be lost here.
  PreferenceStore::Reload();
  EXPECT_EQ(PreferenceStore::GetInt("UserID"), id) << "saved at once";
  Frames(1);
  EXPECT_EQ(ads->Service()->userId, std::to_string(id));

  engine::World::Get().Reset();
  // A different seed, because the old one could draw the same id again and hide a front that
  // replaces the stored one.
  engine::Random::InitState(99);
  MakeFront();
  EXPECT_EQ(PreferenceStore::GetInt("UserID"), id);
}

TEST_F(AdsTest, ACopyDestroysItselfWithoutTouchingTheService) {
  ADS_System_Varrel* ads = MakeFront();
  Frames(2);
  // Taken before the copy exists, so a second initialisation would show as a higher count.
  int loads = ads->Service()->loadRequests;
  engine::GameObject* copyObject = engine::GameObject::Create("AdsCopy");
  copyObject->AddComponent<ADS_System_Varrel>();
  Frames(2);
  EXPECT_EQ(engine::GameObject::Find("AdsCopy"), nullptr);
  EXPECT_EQ(ADS_System_Varrel::instance.Get(), ads);
  EXPECT_EQ(engine::FindObjectsOfType<RewardedVideo>().size(), 1u);
  EXPECT_EQ(ads->Service()->loadRequests, loads) << "no second initialisation";

  int rewards = 0;
  ads->OnShow_Reward([&] { ++rewards; });
  Frames(1);
  EXPECT_EQ(rewards, 1) << "the reward runs once, not once per subscriber";
}

TEST_F(AdsTest, StartInitialisesTheServiceWhichAsksForAVideo) {
  engine::GameObject* controller = engine::GameObject::Create("GameController");
  controller->tag = "GameController";
  ADS_System_Varrel* ads = MakeFront();
  Frames(2);
  EXPECT_TRUE(ads->Service()->initialized);
  EXPECT_EQ(ads->Service()->loadRequests, 1);
  EXPECT_EQ(ads->controlGAME.Get(), controller);
  EXPECT_TRUE(Log::Contains("No advertising application key is set"));
}

TEST_F(AdsTest, AnUnavailableVideoIsAskedForAgain) {
  ADS_System_Varrel* ads = MakeFront();
  Frames(2);
  int loads = ads->Service()->loadRequests;
  ads->Service()->available = false;
  Frames(1);
  EXPECT_EQ(ads->Service()->loadRequests, loads + 1);
  Frames(3);
  EXPECT_EQ(ads->Service()->loadRequests, loads + 1) << "once per change, not every frame";
}

TEST_F(AdsTest, WithoutAVideoNothingRunsButTheActionIsRememberedForALaterReward) {
  ADS_System_Varrel* ads = MakeFront();
  Frames(1);
  ads->Service()->available = false;
  int revives = 0;
  ads->OnShow_Reward([&] { ++revives; });
  Frames(2);
  EXPECT_EQ(revives, 0);
  EXPECT_TRUE(Log::Contains("Showing Reward"));
  EXPECT_TRUE(Log::Contains("No rewarded video is available"));

  // The video is shown through the service, not the front, so the action that runs is the one left
  // from the refused request.
  ads->Service()->available = true;
  ASSERT_TRUE(ads->Service()->Show());  // a reward event from a video shown some other way
  Frames(1);
  EXPECT_EQ(revives, 1);
}

TEST_F(AdsTest, ANewRequestReplacesTheAction) {
  ADS_System_Varrel* ads = MakeFront();
  Frames(1);
  int first = 0, second = 0;
  ads->OnShow_Reward([&] { ++first; });
  ads->OnShow_Reward([&] { ++second; });  // still showing: refused, but the action is replaced
  Frames(1);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
}

TEST_F(AdsTest, AnActionMayAskForTheNextVideo) {
  ADS_System_Varrel* ads = MakeFront();
  Frames(1);
  int chained = 0;
  // The inner request replaces the stored action while the outer one is still running, so a front
  // that ran its stored action in place would destroy it in mid-call. Both lambdas capture locals
  // by reference, so the frames must run before the test returns.
  ads->OnShow_Reward([&] {
    ads->OnShow_Reward([&] { ++chained; });
  });
  Frames(1);  // the first reward asks for the second video
  Frames(1);
  EXPECT_EQ(chained, 1);
}
