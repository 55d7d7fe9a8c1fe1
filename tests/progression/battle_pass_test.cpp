// The daily reward track: what each step pays, the end of the track, the 24-hour window and its
// countdown, a stored time that is no time, and one countdown per opening of the panel.
#include <gtest/gtest.h>

#include "engine/device/device_clock.h"
#include "engine/device/rewarded_video.h"
#include "engine/files/data_folders.h"
#include "engine/scene/coroutine.h"
#include "engine/scene/world.h"
#include "engine/store/cloud_save_store.h"
#include "engine/store/preference_store.h"
#include "localization/localization_controller.h"
#include "progression/battle_pass.h"
#include "progression/money_system.h"
#include "services/ads_system_varrel.h"
#include "tests/live_ref.h"
#include "tests/source_content.h"
#include "tests/world_store_fixture.h"

using engine::CloudSaveStore;
using engine::DeviceClock;
using engine::GameObject;
using engine::PreferenceStore;
using namespace std::chrono_literals;
using murk::testing::Live;

namespace {

// Runs the reward track against a clock pinned to noon, so that windows and countdown texts come
// out exact. The language is set to English because the tests compare the whole label. The payouts
// are read back from the cloud store and the track's position and window start from the
// preferences.
class BattlePassTest : public murk::testing::WorldStoreTest {
 protected:
  void SetUp() override {
    WorldStoreTest::SetUp();
    engine::DataFolders::SetContentFolder(murk::testing::SourceContent());
    LocalizationController::Reset();
    PreferenceStore::SetString("Language", "English");
    now = *DeviceClock::ParseIso8601("2027-01-02T12:00:00Z");
    DeviceClock::Fix(now);
    GameObject::Create("Money")->AddComponent<MoneySystem>();
  }
  // The pinned clock, the content folder and the localization are global, so they are released
  // here; otherwise later tests would run at the fixed time.
  void TearDown() override {
    WorldStoreTest::TearDown();
    DeviceClock::Fix(std::nullopt);
    engine::DataFolders::SetContentFolder({});
    LocalizationController::Reset();
  }
  // The panel as the menu has it: switched off until the player opens it.
  BattlePass* Panel() {
    // The object is switched off before the component is added, so the label and the slider are
    // assigned before the panel is first enabled.
    GameObject* go = GameObject::Create("BattlePass");
    go->SetActive(false);
    auto* pass = go->AddComponent<BattlePass>();
    pass->countdownText = GameObject::Create("Countdown")->AddComponent<engine::Text>();
    pass->progressSlider = GameObject::Create("Track")->AddComponent<engine::Slider>();
    return pass;
  }
  // The frame lets the panel start after being enabled. The countdown text is read only after
  // this.
  static void Open(BattlePass* pass) {
    pass->gameObject()->SetActive(true);
    Frames(1);
  }
  // Counts from the fixed noon and not from the previous call: At(25h) is 13:00 the next day,
  // whatever was set before.
  void At(std::chrono::seconds later) { DeviceClock::Fix(now + later); }
  DeviceClock::TimePoint now;
};

// Odd steps pay gold, 25 * (step + 1) / 2, and even steps pay gems, 6 * step: step 3 gives 50 gold
// and step 4 gives 24 gems. The totals are 25 * 21 = 525 and 12 * 21 = 252. The clock stands still
// throughout, so nothing resets the track, and the thirteenth call leaves the level at 12.
TEST_F(BattlePassTest, TwelveClaimsPayTheTrackAndTheThirteenthPaysNothing) {
  const int gold[] = {25, 0, 50, 0, 75, 0, 100, 0, 125, 0, 150, 0};
  const int gems[] = {0, 12, 0, 24, 0, 36, 0, 48, 0, 60, 0, 72};
  BattlePass* pass = Panel();
  Open(pass);
  for (int step = 1; step <= 12; ++step) {
    int goldBefore = CloudSaveStore::Get("Gold"), gemsBefore = CloudSaveStore::Get("Gems");
    pass->BattlePassCall();
    EXPECT_EQ(CloudSaveStore::Get("Gold") - goldBefore, gold[step - 1]) << "step " << step;
    EXPECT_EQ(CloudSaveStore::Get("Gems") - gemsBefore, gems[step - 1]) << "step " << step;
    EXPECT_EQ(PreferenceStore::GetInt("BattlePassLevel"), step);
    EXPECT_FLOAT_EQ(Live(pass->progressSlider).value, static_cast<float>(step) / 12.f);
  }
  EXPECT_EQ(CloudSaveStore::Get("Gold"), 525);
  EXPECT_EQ(CloudSaveStore::Get("Gems"), 252);
  pass->BattlePassCall();
  EXPECT_EQ(CloudSaveStore::Get("Gold"), 525);
  EXPECT_EQ(CloudSaveStore::Get("Gems"), 252);
  EXPECT_EQ(PreferenceStore::GetInt("BattlePassLevel"), 12);
}

TEST_F(BattlePassTest, TheFirstOpeningStartsTheWindowAndItsCountdown) {
  BattlePass* pass = Panel();
  Open(pass);
  EXPECT_EQ(PreferenceStore::GetString("LastRewardTime"), "2027-01-02T12:00:00Z");
  EXPECT_EQ(Live(pass->countdownText).text, "Resets in 24:00:00");
  At(1s);
  // The label is rewritten by the running countdown, so frames must pass after the clock is moved
  // before it is read.
  Frames(61);
  EXPECT_EQ(Live(pass->countdownText).text, "Resets in 23:59:59");
  At(23h + 14min + 5s);
  Frames(61);
  // 24:00:00 less 23:14:05 leaves 00:45:55.
  EXPECT_EQ(Live(pass->countdownText).text, "Resets in 00:45:55");
}

// A stored window start and level, and what opening the panel at the pinned noon makes of them.
struct WindowCase {
  const char* name;
  const char* stored;  // "LastRewardTime"; null: absent
  int storedLevel;
  bool resets;  // the track goes back to step 0 at the opening
  const char* countdown;  // a reset starts a whole day
};
class WindowTest : public BattlePassTest, public ::testing::WithParamInterface<WindowCase> {};

// The track resets once a full 24 hours have passed or when the stored time cannot be read. A
// reset also stores the current time as the new start, so the next claim is step 1 again.
TEST_P(WindowTest, OpeningThePanelResetsTheTrackOnlyAfterADay) {
  const WindowCase& c = GetParam();
  if (c.stored) PreferenceStore::SetString("LastRewardTime", c.stored);
  PreferenceStore::SetInt("BattlePassLevel", c.storedLevel);
  BattlePass* pass = Panel();
  Open(pass);
  EXPECT_EQ(pass->battlePassLevel, c.resets ? 0 : c.storedLevel);
  EXPECT_EQ(PreferenceStore::GetInt("BattlePassLevel"), c.resets ? 0 : c.storedLevel);
  if (c.resets) {
    EXPECT_EQ(PreferenceStore::GetString("LastRewardTime"), "2027-01-02T12:00:00Z");
  }
  EXPECT_EQ(Live(pass->countdownText).text, std::string("Resets in ") + c.countdown);
  // A claim in a window that is still open does not reset the track.
  pass->BattlePassCall();
  EXPECT_EQ(PreferenceStore::GetInt("BattlePassLevel"), (c.resets ? 0 : c.storedLevel) + 1);
}

// The limit is exact: a start of 12:00:01 the day before leaves one second, while 12:00:00 resets.
// A start 3.5 hours ahead of the clock leaves 27:30:00, shown as 03:30:00 with the whole day
// dropped, although a fresh window reads 24:00:00.
INSTANTIATE_TEST_SUITE_P(
    Stored, WindowTest,
    ::testing::Values(WindowCase{"TwoHoursAgo", "2027-01-02T10:00:00Z", 5, false, "22:00:00"},
                      WindowCase{"JustUnderADay", "2027-01-01T12:00:01Z", 5, false, "00:00:01"},
                      WindowCase{"ExactlyADay", "2027-01-01T12:00:00Z", 5, true, "24:00:00"},
                      WindowCase{"TwentyFiveHoursAgo", "2027-01-01T11:00:00Z", 7, true, "24:00:00"},
                      // A clock set back: the window stays open; the hours shown are below a day.
                      WindowCase{"ClockSetBack", "2027-01-02T15:30:00Z", 3, false, "03:30:00"},
                      WindowCase{"NotATime", "yesterday at noon", 6, true, "24:00:00"},
                      WindowCase{"Empty", "", 6, true, "24:00:00"}),
    [](const auto& test) { return std::string(test.param.name); });

// The panel stays open past the end of its window, so the claim itself has to notice. It pays
// before it resets: step 3 brings 50 gold for a total of 75, whereas resetting first would have
// paid step 1 and left 50. The new window starts at the time of the claim.
TEST_F(BattlePassTest, AClaimAfterTheWindowRanOutPaysAndStartsTheTrackAgain) {
  BattlePass* pass = Panel();
  Open(pass);
  pass->BattlePassCall();
  pass->BattlePassCall();
  At(25h);
  pass->BattlePassCall();  // step 3 still pays
  EXPECT_EQ(CloudSaveStore::Get("Gold"), 25 + 50);
  EXPECT_EQ(PreferenceStore::GetInt("BattlePassLevel"), 0);
  EXPECT_EQ(PreferenceStore::GetString("LastRewardTime"), "2027-01-03T13:00:00Z");
}

// Hiding the panel must end its countdown and showing it must start exactly one. If either side
// slipped, the count would grow with each opening.
TEST_F(BattlePassTest, EachOpeningRunsOneCountdown) {
  BattlePass* pass = Panel();
  Open(pass);
  EXPECT_EQ(engine::Scheduler().RunningCount(pass), 1u) << "the first showing both enables and starts it";
  for (int opening = 0; opening < 3; ++opening) {
    pass->gameObject()->SetActive(false);
    Frames(1);
    EXPECT_EQ(engine::Scheduler().RunningCount(pass), 0u);
    Open(pass);
    EXPECT_EQ(engine::Scheduler().RunningCount(pass), 1u) << "opening " << opening;
  }
}

TEST_F(BattlePassTest, TheClaimButtonPaysOnlyForAVideoWatchedToTheEnd) {
  auto* ads = GameObject::Create("Ads")->AddComponent<ADS_System_Varrel>();
  // The ads component gets two frames before its service is used.
  Frames(2);
  BattlePass* pass = Panel();
  Open(pass);
  // The outcome is chosen before the request, and the frames after the request let the result
  // arrive. A skipped video leaves the level at 0; a finished one makes the same claim as
  // BattlePassCall, with 25 gold for step 1.
  ads->Service()->outcome = engine::RewardedVideo::Outcome::Skipped;
  pass->RewardBattlePass();
  Frames(3);
  EXPECT_EQ(PreferenceStore::GetInt("BattlePassLevel"), 0);
  ads->Service()->outcome = engine::RewardedVideo::Outcome::Rewarded;
  pass->RewardBattlePass();
  Frames(3);
  EXPECT_EQ(PreferenceStore::GetInt("BattlePassLevel"), 1);
  EXPECT_EQ(CloudSaveStore::Get("Gold"), 25);
}

}  // namespace
