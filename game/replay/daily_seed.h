#pragma once
// The daily challenge: every player gets the same numbers on the same UTC
// day. A day is written "YYYY-MM-DD"; its seed follows from the date alone,
// so the game offline and the score server agree without asking each other.
#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>

namespace Replay {

// Days since 1970-01-01 for a well-formed "YYYY-MM-DD" of a real date
// (years 2000 to 9999), else none.
std::optional<int64_t> ParseDay(std::string_view day);
// The UTC day that `unixSeconds` falls in, as "YYYY-MM-DD".
std::string UtcDay(std::time_t unixSeconds);
// The day `daysSinceEpoch` as "YYYY-MM-DD".
std::string FormatDay(int64_t daysSinceEpoch);
// The seed of the day's challenge; never 0 (0 means "from the clock" elsewhere).
uint64_t DailySeed(int64_t daysSinceEpoch);

}  // namespace Replay
