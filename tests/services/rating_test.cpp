// The rate prompt from the second launch on and the store's review flow, with scripted answers.
#include <gtest/gtest.h>

#include "engine/device/rate_prompt.h"
#include "engine/device/store_review.h"
#include "engine/scene/world.h"
#include "engine/store/preference_store.h"
#include "engine/time/time.h"
#include "services/call_rate.h"
#include "services/new_rating_call.h"
#include "tests/world_store_fixture.h"

using engine::Log;
using engine::PreferenceStore;
using engine::RatePrompt;

namespace {

class RatingTest : public murk::testing::WorldStoreTest {};

TEST_F(RatingTest, TheRatePromptAsksFromTheSecondLaunchOnOnceAndNeverAfterARating) {
  // Plays a fresh launch: the world is emptied while the prompt's session count goes on. Pointers
  // from the launch before are dead afterwards, so call and prompt are fetched anew.
  auto launch = [&] {
    engine::World::Get().Reset();
    RatePrompt::NewLaunch();
    return engine::GameObject::Create("Rate")->AddComponent<NewRatingCall>();
  };
  NewRatingCall* call = launch();
  RunFor(4.5);
  EXPECT_EQ(RatePrompt::Sessions(), 1);
  EXPECT_EQ(call->Prompt()->promptsShown, 0) << "not on the first launch";
  EXPECT_TRUE(Log::Contains("Called Rate"));

  call = launch();
  RatePrompt* prompt = call->Prompt();
  prompt->scriptedAnswer = RatePrompt::Answer::Later;
  // The two runs bracket the 4 second delay: nothing at 3.9, the prompt by 4.1.
  RunFor(3.9);
  EXPECT_EQ(prompt->promptsShown, 0) << "4 seconds after it is created";
  RunFor(0.2);
  EXPECT_EQ(prompt->promptsShown, 1) << "the second launch asks";
  EXPECT_EQ(prompt->title, "Enjoying Murkhaven?") << "the game's own texts";
  RunFor(0.1);
  EXPECT_FALSE(prompt->showing);
  call->ShowRatePopup();
  EXPECT_EQ(prompt->promptsShown, 1) << "once a launch";

  call = launch();
  prompt = call->Prompt();
  // The earlier answer Later did not stop the prompt from coming back; Rate does, for the launches
  // that follow.
  prompt->scriptedAnswer = RatePrompt::Answer::Rate;
  RunFor(4.2);
  EXPECT_EQ(prompt->promptsShown, 1);
  EXPECT_TRUE(Log::Contains("the player chose to rate"));
  call = launch();
  RunFor(4.2);
  EXPECT_EQ(call->Prompt()->promptsShown, 0) << "rated: never asked again";
  call->ForceRatingPopUp();
  EXPECT_EQ(call->Prompt()->promptsShown, 1) << "unless forced";
}

// The flow has two steps, requesting a ticket and launching with it, and each is made to fail
// once.
TEST_F(RatingTest, TheReviewFlowRunsWithTheTicketOrLogsTheError) {
  auto* rate = engine::GameObject::Create("Review")->AddComponent<CallRate>();
  // Lets the component start, after which its review manager is set.
  RunFor(0.05);
  engine::StoreReview* review = rate->reviewManager.Get();
  ASSERT_NE(review, nullptr);
  review->scriptedStars = 4;
  rate->RequestReview();
  RunFor(0.1);
  EXPECT_EQ(review->flowsLaunched, 1);
  EXPECT_EQ(review->lastStars, 4);
  EXPECT_EQ(rate->playReviewInfo, "") << "cleared once the flow was launched";

  review->requestError = 3;
  rate->RequestReview();
  RunFor(0.1);
  EXPECT_TRUE(Log::Contains("Error requesting review: 3"));
  // Still 1 from the first run: a failed request never reaches the launch.
  EXPECT_EQ(review->flowsLaunched, 1);

  review->requestError = 0;
  // The request succeeds this time, so there is a ticket, and a failed launch must clear it too.
  review->launchError = 7;
  rate->RequestReview();
  RunFor(0.1);
  EXPECT_TRUE(Log::Contains("Error launching review flow: 7"));
  EXPECT_EQ(rate->playReviewInfo, "");
}

}  // namespace
