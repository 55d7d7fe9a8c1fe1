/*
 * Gives the current time, which can be pinned, and converts time points to and from ISO-8601 text.
 * The parser works by character position: date and time, an optional fraction, then a required
 * zone whose offset is taken off to reach UTC. The pinned time affects Now alone, not the
 * conversions.
 */
#include "engine/device/device_clock.h"

#include <cctype>
#include <cstdio>

namespace engine {

namespace {

// While set, Now keeps returning this same instant.
std::optional<DeviceClock::TimePoint> fixedAt;

// Days since 1970-01-01 of a civil date (proleptic Gregorian).
long long DaysFromCivil(int y, unsigned m, unsigned d) {
  // Years are counted from March so that the leap day comes last; January and February belong to
  // the year before.
  y -= m <= 2;
  // The -399 rounds the division down for negative years: -1 falls in era -1, not 0.
  const int era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  // Day of the March-based year: 1 March gives 0 and 1 January gives 306.
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // 400 years hold 146097 days. For 1970-01-01 the sum is 584388 + 135080 - 719468 = 0.
  return era * 146097LL + static_cast<long long>(doe) - 719468;
}

// Takes exactly n digits, with no sign or space. The caller may ask past the end, but out is
// meaningful only on success.
bool Digits(std::string_view s, size_t at, size_t n, int& out) {
  if (at + n > s.size()) return false;
  out = 0;
  for (size_t i = at; i < at + n; ++i) {
    if (!std::isdigit(static_cast<unsigned char>(s[i]))) return false;
    out = out * 10 + (s[i] - '0');
  }
  return true;
}

}  // namespace

DeviceClock::TimePoint DeviceClock::Now() { return fixedAt ? *fixedAt : std::chrono::system_clock::now(); }

void DeviceClock::Fix(std::optional<TimePoint> at) { fixedAt = at; }

std::string DeviceClock::ToIso8601(TimePoint t) {
  using namespace std::chrono;
  // Rounding down, not toward zero, gives times before 1970 the right day and a time of day that
  // is not negative.
  auto dp = floor<days>(t);
  year_month_day ymd{dp};
  hh_mm_ss hms{floor<seconds>(t - dp)};
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d-%02u-%02uT%02ld:%02ld:%02lldZ", static_cast<int>(ymd.year()),
                static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()),
                static_cast<long>(hms.hours().count()), static_cast<long>(hms.minutes().count()),
                static_cast<long long>(hms.seconds().count()));
  return buf;
}

std::optional<DeviceClock::TimePoint> DeviceClock::ParseIso8601(std::string_view s) {
  int y, mo, d, h, mi, se;
  // The length test must come before the separators are indexed.
  if (!Digits(s, 0, 4, y) || s.size() < 19 || s[4] != '-' || !Digits(s, 5, 2, mo) || s[7] != '-' ||
      !Digits(s, 8, 2, d) || (s[10] != 'T' && s[10] != ' ') || !Digits(s, 11, 2, h) || s[13] != ':' ||
      !Digits(s, 14, 2, mi) || s[16] != ':' || !Digits(s, 17, 2, se))
    return std::nullopt;
  // Second 60 admits a leap second, which lands on the first second of the next minute.
  if (mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59 || se > 60) return std::nullopt;
  size_t at = 19;
  if (at < s.size() && s[at] == '.') {
    ++at;
    // The fraction needs at least one digit and is then dropped: "07.9" counts as second 7.
    size_t start = at;
    while (at < s.size() && std::isdigit(static_cast<unsigned char>(s[at]))) ++at;
    if (at == start) return std::nullopt;
  }
  long long offset = 0;
  if (at < s.size() && s[at] == 'Z') {
    ++at;
  } else if (at < s.size() && (s[at] == '+' || s[at] == '-')) {
    int oh, om;
    if (!Digits(s, at + 1, 2, oh) || at + 3 >= s.size() || s[at + 3] != ':' || !Digits(s, at + 4, 2, om) || oh > 23 || om > 59)
      return std::nullopt;
    // The offset is how far local time is ahead, so it is subtracted later: 08:00+09:00 is 23:00
    // UTC on the day before.
    offset = (s[at] == '+' ? 1 : -1) * (oh * 3600LL + om * 60LL);
    at += 6;
  } else {
    return std::nullopt;  // a time without its zone is not universal time
  }
  if (at != s.size()) return std::nullopt;
  using namespace std::chrono;
  year_month_day ymd{year{y}, month{static_cast<unsigned>(mo)}, day{static_cast<unsigned>(d)}};
  // Catches days that pass the 1 to 31 test but are not in the month, such as 30 February.
  if (!ymd.ok()) return std::nullopt;
  long long secs = DaysFromCivil(y, static_cast<unsigned>(mo), static_cast<unsigned>(d)) * 86400LL + h * 3600LL +
                   mi * 60LL + se - offset;
  return TimePoint{} + seconds{secs};
}

}  // namespace engine
