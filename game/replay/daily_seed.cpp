/*
 * Converts between written days, day counts from 1970 and seeds, without keeping state or using a
 * time zone. UtcDay reduces an instant to a day count and leaves the writing to FormatDay, which
 * undoes ParseDay for the dates that ParseDay accepts.
 */
#include "game/replay/daily_seed.h"

#include <chrono>
#include <cstdio>

namespace Replay {

namespace {

constexpr int kFirstYear = 2000, kLastYear = 9999;

bool AllDigits(std::string_view s) {
  for (char c : s) {
    if (c < '0' || c > '9') return false;
  }
  return !s.empty();
}

// Expects text that AllDigits has passed; its callers give it four digits at most, so the int
// cannot overflow.
int Number(std::string_view s) {
  int n = 0;
  for (char c : s) n = n * 10 + (c - '0');
  return n;
}

}  // namespace

std::optional<int64_t> ParseDay(std::string_view day) {
  if (day.size() != 10 || day[4] != '-' || day[7] != '-') return std::nullopt;
  const std::string_view y = day.substr(0, 4), m = day.substr(5, 2), d = day.substr(8, 2);
  if (!AllDigits(y) || !AllDigits(m) || !AllDigits(d)) return std::nullopt;
  const int year = Number(y);
  if (year < kFirstYear || year > kLastYear) return std::nullopt;
  const std::chrono::year_month_day date{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(Number(m))},
                                         std::chrono::day{static_cast<unsigned>(Number(d))}};
  // The calendar check: "2023-02-29" has the right shape and fails here, while "2024-02-29"
  // passes.
  if (!date.ok()) return std::nullopt;
  return std::chrono::sys_days{date}.time_since_epoch().count();
}

std::string FormatDay(int64_t daysSinceEpoch) {
  const std::chrono::year_month_day date{std::chrono::sys_days{std::chrono::days{daysSinceEpoch}}};
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(date.year()), static_cast<unsigned>(date.month()),
                static_cast<unsigned>(date.day()));
  return text;
}

std::string UtcDay(std::time_t unixSeconds) {
  // Floor division, so that an instant before 1970 still falls in its own day.
  const int64_t s = static_cast<int64_t>(unixSeconds);
  // For -1 the negative branch gives -(86400 / 86400) = -1, which is 1969-12-31; plain division
  // would give 0, the day after.
  return FormatDay(s >= 0 ? s / 86400 : -((-s + 86399) / 86400));
}

uint64_t DailySeed(int64_t daysSinceEpoch) {
  // SplitMix64's finaliser: neighbouring days get unrelated seeds.
  uint64_t z = static_cast<uint64_t>(daysSinceEpoch) + 0x9e3779b97f4a7c15ull;
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
  z ^= z >> 31;
  return z == 0 ? 1 : z;
}

}  // namespace Replay
