#pragma once
// The daily reward track: twelve steps, each claimed by watching a rewarded video, paying gold
// on odd steps and gems on even ones in growing amounts. Twenty-four hours after its last reset
// the track starts again at step 0; a countdown shows the time left.
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/device/device_clock.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"

class BattlePass : public engine::Component {
  MURK_COMPONENT(BattlePass, engine::Component)
 public:
  static constexpr const char* LastRewardTimeKey = "LastRewardTime";
  static constexpr int kSteps = 12;

  MURK_FIELD(engine::Ref<engine::Text>, countdownText);
  MURK_FIELD(engine::Ref<engine::Slider>, progressSlider);
  MURK_FIELD(int32_t, battlePassLevel) = 0;
  MURK_FIELD(int32_t, initialGoldReward) = 25;
  MURK_FIELD(int32_t, initialGemReward) = 12;
  // One mark per step, shown once that step was claimed in this window (may be empty).
  MURK_FIELD(std::vector<engine::Ref<engine::GameObject>>, claimedMarks);

  // The claim button: a rewarded video, and the next step when it was watched to the end.
  void RewardBattlePass();
  MURK_OP(RewardBattlePass)
  void BattlePassCall();
  MURK_OP(BattlePassCall)
  bool CanResetRewards() const;
  MURK_OP(CanResetRewards)
  void ResetRewards();
  MURK_OP(ResetRewards)
  void UpdateSlider();
  MURK_OP(UpdateSlider)
  void UpdateCountdownText(std::chrono::seconds remaining);

  // What step s (1..12) pays: gold on odd steps, gems on even ones.
  struct Reward {
    std::string currency;
    int amount = 0;
  };
  Reward RewardFor(int step) const;
  // The moment of the last reset; a stored text that is no ISO-8601 time counts as none.
  static std::optional<engine::DeviceClock::TimePoint> LastReset();
  // Time left in the window: 0 when it ran out or never started.
  static std::chrono::seconds Remaining();
  // "HH:MM:SS" of a remaining time, the hours below a day.
  static std::string Clock(std::chrono::seconds remaining);

  void OnEnable() override;
  void Start() override;

 private:
  void Open();
  engine::Task Countdown();
};
