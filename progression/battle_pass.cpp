/*
 * Keeps a reward track whose level and last reset time live in PreferenceStore, so both outlast
 * the panel. Opening the panel loads the level, resets the track if its window has run out, and
 * starts the countdown. RewardBattlePass asks for a video, and its callback, BattlePassCall,
 * advances one step and pays through MoneySystem. UpdateSlider reads the level back from the
 * store, so a new level must be written there first.
 */
#include "progression/battle_pass.h"

#include <cstdio>

#include "engine/base/log.h"
#include "engine/scene/reflection_codecs.h"
#include "engine/store/preference_store.h"
#include "localization/localization_controller.h"
#include "progression/money_system.h"
#include "services/ads_system_varrel.h"

MURK_REGISTER(BattlePass)

using engine::DeviceClock;
using engine::Log;
using engine::PreferenceStore;
using namespace std::chrono_literals;

namespace {
constexpr auto kWindow = std::chrono::hours(24);
}  // namespace

std::optional<DeviceClock::TimePoint> BattlePass::LastReset() {
  // No stored time means the track never started; CanResetRewards then answers true, and the reset
  // writes the first time.
  if (!PreferenceStore::HasKey(LastRewardTimeKey)) return std::nullopt;
  std::string stored = PreferenceStore::GetString(LastRewardTimeKey);
  auto at = DeviceClock::ParseIso8601(stored);
  if (!at) Log::Warning("Reward track: LastRewardTime '{}' is not an ISO-8601 time; the track starts again", stored);
  return at;
}

std::chrono::seconds BattlePass::Remaining() {
  auto last = LastReset();
  if (!last) return 0s;
  auto elapsed = DeviceClock::Now() - *last;
  if (elapsed >= kWindow) return 0s;
  // The cast drops fractions, so the last part of a second already shows as 0 while the window is
  // still open.
  return std::chrono::duration_cast<std::chrono::seconds>(kWindow - elapsed);
}

std::string BattlePass::Clock(std::chrono::seconds remaining) {
  long long total = remaining.count() < 0 ? 0 : remaining.count();
  long long hours = total / 3600;
  // Only a clock set back makes more than a day: the hours part of it is shown, as a clock would.
  if (total > 24 * 3600) hours %= 24;
  char buf[32];
  // For example, 3661 seconds give 01:01:01, and 90000 seconds, 25 hours, give 01:00:00.
  std::snprintf(buf, sizeof buf, "%02lld:%02lld:%02lld", hours, total / 60 % 60, total % 60);
  return buf;
}

bool BattlePass::CanResetRewards() const {
  auto last = LastReset();
  // A clock set back before the reset keeps the window open: elapsed is negative there.
  return !last || DeviceClock::Now() - *last >= kWindow;
}

void BattlePass::ResetRewards() {
  battlePassLevel = 0;
  // The new window runs from this moment, not from the end of the old one.
  PreferenceStore::SetString(LastRewardTimeKey, DeviceClock::ToIso8601(DeviceClock::Now()));
  PreferenceStore::SetInt("BattlePassLevel", 0);
  PreferenceStore::Save();
  UpdateSlider();
}

void BattlePass::UpdateSlider() {
  battlePassLevel = PreferenceStore::GetInt("BattlePassLevel", 0);
  if (engine::Slider* s = progressSlider.Get())
    s->SetValueWithoutNotify(static_cast<float>(battlePassLevel) / static_cast<float>(kSteps));
  // Marks count from 0 and steps from 1: level 3 shows marks 0 to 2 and puts the slider at 0.25.
  for (size_t i = 0; i < claimedMarks.size(); ++i)
    if (engine::GameObject* mark = claimedMarks[i].Get()) mark->SetActive(static_cast<int32_t>(i) < battlePassLevel);
}

BattlePass::Reward BattlePass::RewardFor(int step) const {
  // Multiplying first keeps the halving exact, as step + 1 is even here. With the default amounts,
  // steps 1, 3 and 11 pay 25, 50 and 150 gold; steps 2, 4 and 12 pay 12, 24 and 72 gems.
  if (step % 2 == 1) return {"Gold", initialGoldReward * (step + 1) / 2};
  return {"Gems", initialGemReward * step / 2};
}

void BattlePass::BattlePassCall() {
  if (battlePassLevel < kSteps) {
    battlePassLevel += 1;
    PreferenceStore::SetInt("BattlePassLevel", battlePassLevel);
    PreferenceStore::Save();
    UpdateSlider();
    Reward r = RewardFor(battlePassLevel);
    if (MoneySystem* money = MoneySystem::instance.Get()) money->SaveCurrency(r.currency, r.amount);
    else Log::Error("Reward track: there is no MoneySystem to pay step {}", battlePassLevel);
  }
  // Checked after paying, so a video finished once the window is over still pays the next step of
  // the old track before the level returns to 0. At level 12 nothing is paid, but this check still
  // runs.
  if (CanResetRewards()) ResetRewards();
}

void BattlePass::RewardBattlePass() {
  ADS_System_Varrel* ads = ADS_System_Varrel::instance.Get();
  if (!ads) {
    Log::Warning("Reward track: no advertising front; no video to watch");
    return;
  }
  // The front keeps the latest callback for good: hold the track weakly.
  engine::Ref<BattlePass> self = this;
  ads->OnShow_Reward([self] {
    if (BattlePass* pass = self.Get()) pass->BattlePassCall();
  });
}

void BattlePass::UpdateCountdownText(std::chrono::seconds remaining) {
  if (engine::Text* t = countdownText.Get())
    t->SetText(LocalizationController::Text("Tutorial", "Reset") + " " + Clock(remaining));
}

void BattlePass::OnEnable() {
  // Before Start has run, the opening is left to Start; later showings open the panel from here.
  if (IsStarted()) Open();
}
void BattlePass::Start() { Open(); }

void BattlePass::Open() {
  battlePassLevel = PreferenceStore::GetInt("BattlePassLevel", 0);
  UpdateSlider();
  if (CanResetRewards()) ResetRewards();
  // One countdown per opening: the first showing both enables and starts the panel.
  StopCoroutine("Countdown");
  StartCoroutine(Countdown(), "Countdown");
}

// Only redraws the text each second. Reaching 0 resets nothing here; Open and BattlePassCall do
// that check.
engine::Task BattlePass::Countdown() {
  for (;;) {
    UpdateCountdownText(Remaining());
    co_await engine::Wait(1);
  }
}
