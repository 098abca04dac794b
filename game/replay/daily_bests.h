#pragma once
// The best score of each day's challenge played here, in a file of its own
// in the data folder: a line "YYYY-MM-DD SCORE" a day, the newest
// kDailyBestsKept days. Written whole or not at all; a file that does not
// read that way is refused with a log line (and replaced by the next score).
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace Replay {

inline constexpr const char* kDailyBestsFileName = "daily_bests.txt";
inline constexpr std::size_t kDailyBestsKept = 62;

// Day to best score, as the file holds them; empty when it is missing or refused.
std::map<std::string, int64_t> ReadDailyBests(const std::filesystem::path& dataDir);
std::optional<int64_t> DailyBest(const std::filesystem::path& dataDir, const std::string& day);
// Notes a score of the day's challenge; the day's best after it.
int64_t RecordDailyScore(const std::filesystem::path& dataDir, const std::string& day, int64_t score);

}  // namespace Replay
