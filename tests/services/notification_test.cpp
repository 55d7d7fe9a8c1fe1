// The reminders: their texts and languages, their delays, the reward track's reminder from
// "LastRewardTime", and no pile-up over repeated focus losses.
#include <gtest/gtest.h>

#include "engine/device/device_clock.h"
#include "engine/device/local_notifications.h"
#include "engine/scene/world.h"
#include "engine/store/preference_store.h"
#include "services/notification.h"
#include "tests/world_store_fixture.h"

using engine::DeviceClock;
using engine::LocalNotifications;
using engine::PreferenceStore;
using namespace std::chrono_literals;

namespace {

// Fixes the clock at noon universal time, so delays and the rest of the reward day come out as
// exact numbers.
class ReminderTest : public murk::testing::WorldStoreTest {
 protected:
  void SetUp() override {
    WorldStoreTest::SetUp();
    // Pending notifications are static state that outlives the world, so each test clears them
    // before and after.
    LocalNotifications::Reset();
    now = *DeviceClock::ParseIso8601("2027-01-02T12:00:00Z");
    // The clock is fixed before the component exists, so its first frame already runs at the
    // test's time.
    DeviceClock::Fix(now);
    reminders = engine::GameObject::Create("Reminders")->AddComponent<notification>();
    Frames(1);
  }
  void TearDown() override {
    WorldStoreTest::TearDown();
    LocalNotifications::Reset();
    // Passing no time lifts the fixed clock, which would otherwise carry over into later tests.
    DeviceClock::Fix(std::nullopt);
  }
  // The expected delays are whole hours, so the division is exact and the lists can be compared
  // with ==.
  std::vector<double> DelaysInHours() const {
    std::vector<double> out;
    for (const auto& n : LocalNotifications::Pending()) out.push_back(n.delaySeconds / 3600);
    return out;
  }
  DeviceClock::TimePoint now;
  notification* reminders = nullptr;
};

TEST_F(ReminderTest, LosingFocusSchedulesTheFiveRemindersInTheStoredLanguage) {
  EXPECT_TRUE(LocalNotifications::Initialized());
  PreferenceStore::SetString("Language", "German");
  reminders->OnApplicationFocus(false);
  // An ASSERT, because the loop below indexes five entries and would read past the end of a
  // shorter list.
  ASSERT_EQ(LocalNotifications::Pending().size(), 5u) << "no reward-track reminder without LastRewardTime";
  EXPECT_EQ(DelaysInHours(), (std::vector<double>{12, 24, 96, 168, 720}));
  for (size_t i = 0; i < 5; ++i) {
    const auto& n = LocalNotifications::Pending()[i];
    EXPECT_EQ(n.title, "Murkhaven");
    EXPECT_EQ(n.smallIcon, "icon_0");
    EXPECT_EQ(n.largeIcon, "icon_1");
    EXPECT_EQ(n.text, reminders->GetTranslations("German")[i]);
  }
  // The loop compares against the component's own table; this word shows that the table itself is
  // in German.
  EXPECT_NE(LocalNotifications::Pending()[0].text.find("Unterhallen"), std::string::npos);
}

TEST_F(ReminderTest, EachLanguageHasItsOwnTextsAndTheRestGetEnglish) {
  auto english = reminders->GetTranslations("English");
  EXPECT_EQ(english[0], "You must escape the Underhalls and return home! Only 1% could Escape");
  for (const char* l : {"Portuguese", "Spanish", "Japanese", "Russian", "Chinese", "French", "German"})
    for (size_t i = 0; i < 5; ++i) EXPECT_NE(reminders->GetTranslations(l)[i], english[i]) << l << " " << i;
  // Unknown names and an empty one fall back to English in the same way as languages without
  // texts.
  for (const char* l : {"Czech", "Thai", "Klingon", ""}) EXPECT_EQ(reminders->GetTranslations(l), english) << l;
}

// The rest is 24 hours less the time since the stored reward, kept between 0 and 24 hours. With
// the clock at 12:00, a reward at 10:00 leaves 22 hours, one at 13:00 lies in the future and gives
// the full 24, and 14:00+02:00 is 12:00 universal time, also 24. Text that does not parse, such as
// a time without a zone, gives 0.
TEST_F(ReminderTest, TheRewardTrackReminderWaitsForTheRestOfTheDay) {
  struct Case { const char* stored; long long remaining; };
  for (const Case& c : {Case{"2027-01-02T10:00:00Z", 22 * 3600}, Case{"2027-01-01T06:00:00Z", 0},
                        Case{"2027-01-01T12:00:00Z", 0}, Case{"2027-01-01T12:00:01Z", 1},
                        Case{"2027-01-02T14:00:00+02:00", 24 * 3600}, Case{"2027-01-02T13:00:00Z", 24 * 3600},
                        Case{"yesterday", 0}, Case{"2027-01-02T10:00:00", 0}}) {
    PreferenceStore::SetString("LastRewardTime", c.stored);
    EXPECT_EQ(reminders->GetRemainingTime().count(), c.remaining) << c.stored;
  }
  PreferenceStore::DeleteKey("LastRewardTime");
  EXPECT_EQ(reminders->GetRemainingTime().count(), 0);

  PreferenceStore::SetString("LastRewardTime", DeviceClock::ToIso8601(now - 2h));
  reminders->OnApplicationFocus(false);
  // The reward-track reminder is added after the five fixed ones, hence index 5 below.
  ASSERT_EQ(LocalNotifications::Pending().size(), 6u);
  EXPECT_DOUBLE_EQ(LocalNotifications::Pending()[5].delaySeconds, 22 * 3600.0);
  EXPECT_EQ(LocalNotifications::Pending()[5].text, "Your Battle Pass has Reset! It's time to get some more Gold and Gems!");
}

TEST_F(ReminderTest, EveryFocusLossReplacesThePendingRemindersAndLeavesOthers) {
  engine::LocalNotification other;
  // Replacing goes by group, so a notification from another group must survive.
  other.group = "someone else";
  other.delaySeconds = 60;
  LocalNotifications::Schedule(other);
  // Without the replacement, four losses would leave 20 reminders beside the other one.
  for (int i = 0; i < 4; ++i) {
    reminders->OnApplicationFocus(false);
    reminders->OnApplicationFocus(true);
  }
  EXPECT_EQ(LocalNotifications::Pending().size(), 6u) << "five of ours and the other one";
  // Index 0 is the other notification, so index 1 is the first reminder, due after 12 hours.
  EXPECT_EQ(LocalNotifications::PendingJson()[1]["delayHours"], 12);
}

TEST_F(ReminderTest, DueRemindersAreShownOnceAndACopyDoesNothing) {
  reminders->OnApplicationFocus(false);
  // Exactly 12 hours on, the first reminder counts as due, which leaves four.
  DeviceClock::Fix(now + 12h);
  Frames(1);
  EXPECT_EQ(LocalNotifications::Pending().size(), 4u);
  EXPECT_TRUE(engine::Log::Contains("Notification: Murkhaven: You must escape the Underhalls"));

  engine::GameObject::Create("ReminderCopy")->AddComponent<notification>();
  Frames(1);
  EXPECT_EQ(engine::GameObject::Find("ReminderCopy"), nullptr);
  EXPECT_EQ(notification::instance.Get(), reminders);
}

TEST(DeviceClockTest, Iso8601RoundTripsAndRefusesWhatIsNotUniversalTime) {
  auto t = DeviceClock::ParseIso8601("2024-02-29T23:59:59Z");
  ASSERT_TRUE(t);
  EXPECT_EQ(DeviceClock::ToIso8601(*t), "2024-02-29T23:59:59Z");
  // 01:30 at +02:00 is 23:30 on the day before, here the leap day, and the fraction of a second is
  // dropped.
  EXPECT_EQ(DeviceClock::ToIso8601(*DeviceClock::ParseIso8601("2024-03-01T01:30:00.250+02:00")), "2024-02-29T23:30:00Z");
  // Refused are, among others, 29 February outside a leap year, month 13, a space for the T,
  // trailing characters, hour 25 and single digits.
  for (const char* bad : {"", "2023-02-29T00:00:00Z", "2027-13-01T00:00:00Z", "2027-01-02 10:00:00", "2027-01-02T10:00:00Zjunk",
                          "2027-01-02T25:00:00Z", "2027-1-2T10:00:00Z"})
    EXPECT_FALSE(DeviceClock::ParseIso8601(bad)) << bad;
}

}  // namespace
