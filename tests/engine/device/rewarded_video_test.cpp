/*
 * Plays through showings of a rewarded video and checks the order of the events it reports. With
 * sponsorPanel off, a showing ends by the next frame as the chosen outcome says; with it on, a
 * panel counts down and can be skipped. The fixture writes the callbacks into one list and moves
 * time only by running world frames, so a test has to run a frame before it looks at results that
 * arrive later.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/device/rewarded_video.h"
#include "engine/scene/world.h"
#include "engine/time/time.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "engine/window/device_panel_widgets.h"

namespace engine {
namespace {

class RewardedVideoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    World::Get().Reset();
    Time::Reset();
    // The switch is static and would carry over from one test to the next, so it is set back both
    // here and in TearDown.
    RewardedVideo::sponsorPanel = false;
    InstallDevicePanels();
    video = GameObject::Create("Service")->AddComponent<RewardedVideo>();
    video->onOpened = [this] { events.push_back("opened"); };
    video->onStarted = [this] { events.push_back("started"); };
    video->onEnded = [this] { events.push_back("ended"); };
    video->onClosed = [this] { events.push_back("closed"); };
    video->onRewarded = [this](const std::string&, const std::string& name, int amount) {
      events.push_back("rewarded " + name + " " + std::to_string(amount));
    };
    video->onShowFailed = [this](const std::string&) { events.push_back("failed"); };
    video->onAvailabilityChanged = [this](bool on) { events.push_back(on ? "available" : "unavailable"); };
    // Runs one frame after Init and then empties the list, so what the service reports while
    // starting up doesn't mix with a test's own events.
    video->Init("12345678");
    Frames(1);
    events.clear();
  }
  void TearDown() override {
    RewardedVideo::sponsorPanel = false;
    Time::Reset();
    World::Get().Reset();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) World::Get().Frame(1 / 60.f);
  }
  // Rounds to the nearest frame, because a product such as 1.9 * 60 may come out just under 114
  // and would lose a frame if cut off.
  void Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }
  // Gives null both before a panel exists and after it is gone, so check it before clicking where
  // that is possible.
  Button* SkipButton() const {
    GameObject* panel = video->SponsorPanel();
    if (!panel) return nullptr;
    auto buttons = panel->GetComponentsInChildren<Button>(true);
    return buttons.empty() ? nullptr : buttons.front();
  }
  using Events = std::vector<std::string>;

  RewardedVideo* video = nullptr;
  Events events;
};

TEST_F(RewardedVideoTest, HeadlessShowingsEndTheWayTheOutcomeSays) {
  struct Case {
    RewardedVideo::Outcome outcome;
    bool shown;
    Events expected;
  };
  // The reward comes after the end and before the close. A skipped video has neither an end nor a
  // reward, and a failed one never opens.
  const Case cases[] = {
      {RewardedVideo::Outcome::Rewarded, true, {"opened", "started", "ended", "rewarded Reward 1", "closed"}},
      {RewardedVideo::Outcome::Skipped, true, {"opened", "started", "closed"}},
      {RewardedVideo::Outcome::ShowFailed, false, {"failed"}},
  };
  for (const Case& c : cases) {
    events.clear();
    video->outcome = c.outcome;
    EXPECT_EQ(video->Show(), c.shown);
    Frames(1);
    EXPECT_EQ(events, c.expected) << EnumName(c.outcome);
    EXPECT_FALSE(video->showing);
  }
}

TEST_F(RewardedVideoTest, NothingIsShownWithoutAVideoOrWhileOneIsShowing) {
  // The failed Show is reported at once, but the change of availability only by the next frame,
  // which the two checks tell apart.
  video->available = false;
  EXPECT_FALSE(video->Show());
  EXPECT_EQ(events, (Events{"failed"}));
  Frames(1);
  EXPECT_EQ(events, (Events{"failed", "unavailable"}));

  video->available = true;
  Frames(1);
  events.clear();
  ASSERT_TRUE(video->Show());
  // A running showing makes the service unavailable, so the second Show is refused and just one
  // reward is granted.
  EXPECT_FALSE(video->IsAvailable());
  EXPECT_FALSE(video->Show());
  Frames(1);
  EXPECT_EQ(video->rewardsGranted, 1);
}

// No Init is called on this one, which alone must keep it from showing.
TEST_F(RewardedVideoTest, AnUninitialisedServiceShowsNothing) {
  auto* fresh = GameObject::Create("Fresh")->AddComponent<RewardedVideo>();
  EXPECT_FALSE(fresh->IsAvailable());
  EXPECT_FALSE(fresh->Show());
}

TEST_F(RewardedVideoTest, InTheWindowASponsorPanelRewardsAfterItsTimeEvenWhilePaused) {
  RewardedVideo::sponsorPanel = true;
  video->sponsorSeconds = 2;
  ASSERT_TRUE(video->Show());
  GameObject* panel = video->SponsorPanel();
  ASSERT_NE(panel, nullptr);
  EXPECT_NE(panel->GetComponent<Canvas>(), nullptr);
  EXPECT_GT(panel->GetComponent<Canvas>()->sortingOrder, 0) << "drawn over the game";
  EXPECT_NE(SkipButton(), nullptr);
  std::string countdown;
  for (Text* t : panel->GetComponentsInChildren<Text>()) countdown += t->text + "|";
  EXPECT_NE(countdown.find("2 s"), std::string::npos) << countdown;

  // The countdown has to go on at time scale zero. 1.9 s is 114 frames, short of the 2 s; 12 more
  // make 2.1 s, and the reward is due.
  Time::SetTimeScale(0);  // the game is paused behind the panel
  Seconds(1.9);
  EXPECT_EQ(video->rewardsGranted, 0);
  EXPECT_TRUE(video->showing);
  Seconds(0.2);
  EXPECT_EQ(video->rewardsGranted, 1);
  EXPECT_FALSE(video->showing);
  // The panel may need one more frame to go away after the showing has ended.
  Frames(1);
  EXPECT_EQ(video->SponsorPanel(), nullptr);
  EXPECT_EQ(GameObject::Find("SponsorPanel"), nullptr) << "its widgets are gone";
}

TEST_F(RewardedVideoTest, SkippingThePanelClosesWithoutAReward) {
  RewardedVideo::sponsorPanel = true;
  ASSERT_TRUE(video->Show());
  Seconds(1);
  SkipButton()->Click();
  Frames(1);
  EXPECT_EQ(events, (Events{"opened", "started", "closed"}));
  EXPECT_EQ(video->rewardsGranted, 0);
  EXPECT_EQ(GameObject::Find("SponsorPanel"), nullptr);
  // Runs on well past the skip, so a countdown that was still going would give itself away.
  Seconds(6);
  EXPECT_EQ(video->rewardsGranted, 0) << "no late reward";
}

}  // namespace
}  // namespace engine
