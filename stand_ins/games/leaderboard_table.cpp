#include "stand_ins/games/leaderboard_table.h"

#include <algorithm>
#include <ctime>

namespace Sdk {

void RankScores(std::vector<ScoreEntry>& entries) {
  std::stable_sort(entries.begin(), entries.end(), [](const ScoreEntry& a, const ScoreEntry& b) {
    if (a.Value != b.Value) return a.Value > b.Value;
    return a.Timestamp < b.Timestamp;
  });
  for (size_t i = 0; i < entries.size(); ++i)
    entries[i].Rank = i > 0 && entries[i].Value == entries[i - 1].Value ? entries[i - 1].Rank : static_cast<int>(i) + 1;
}

LeaderboardTable BuildLeaderboardTable(const std::string& leaderboardId, std::vector<ScoreEntry> entries,
                                       const std::string& playerId, size_t limit) {
  RankScores(entries);
  LeaderboardTable table{leaderboardId, {}};
  bool marked = false;
  for (size_t i = 0; i < entries.size() && i < limit; ++i) {
    const ScoreEntry& entry = entries[i];
    const bool best = !marked && entry.PlayerId == playerId;
    marked = marked || best;
    table.Rows.push_back({entry.Rank, entry.Value, FormatDate(entry.Timestamp), entry.PlayerName, best});
  }
  return table;
}

std::string FormatDate(int64_t timestamp) {
  const std::time_t time = static_cast<std::time_t>(timestamp);
  std::tm utc{};
  if (!gmtime_r(&time, &utc)) return "?";
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d", &utc);
  return text;
}

}  // namespace Sdk
