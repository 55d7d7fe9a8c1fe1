#pragma once
// The reminders: one per process; whenever the game loses focus it schedules five reminders in
// the stored language (and one for the reward track's reset), replacing the ones it had pending.
#include <array>
#include <chrono>
#include <map>
#include <string>

#include "engine/scene/game_object.h"

class notification : public engine::Component {
  MURK_COMPONENT(notification, engine::Component)
 public:
  static inline engine::Ref<notification> instance;
  static constexpr const char* kTitle = "Murkhaven";
  static constexpr const char* kGroup = "reminders";
  static constexpr std::array<int, 5> kDelayHours = {12, 24, 96, 168, 720};

  std::map<std::string, std::array<std::string, 5>> translations;

  // The five texts for the language; English for a language without its own.
  std::array<std::string, 5> GetTranslations(const std::string& language) const;
  // The time left in the reward track's period: 24 hours after "LastRewardTime", zero when that
  // has passed or nothing (or nothing readable) is stored.
  std::chrono::seconds GetRemainingTime() const;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnApplicationFocus(bool hasFocus) override;

 private:
  void ScheduleReminders();
  bool duplicate_ = false;
};
