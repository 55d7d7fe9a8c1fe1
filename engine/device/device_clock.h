#pragma once
// The device's wall clock in universal time: reminders and the reward track count real hours,
// not game seconds. Tests fix it.
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class DeviceClock {
 public:
  using TimePoint = std::chrono::system_clock::time_point;
  static TimePoint Now();
  static void Fix(std::optional<TimePoint> at);  // nullopt: the real clock again

  // ISO-8601 in UTC, "2027-01-02T06:45:07Z".
  static std::string ToIso8601(TimePoint t);
  // Also takes fractions of seconds and a "+hh:mm" or "-hh:mm" offset; nullopt for anything else.
  static std::optional<TimePoint> ParseIso8601(std::string_view text);
};

}  // namespace engine
