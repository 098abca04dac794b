/*
 * Ranks a board's scores and turns the best of them into rows ready to show. BuildLeaderboardTable
 * works on its own copy of the entries and ranks them all before cutting to the limit.
 */
#include "stand_ins/games/leaderboard_table.h"

#include <algorithm>
#include <limits>

#include "engine/files/utc_text.h"
#include "stand_ins/games/best_first.h"

namespace Sdk {

void RankScores(std::vector<ScoreEntry>& entries) {
  SortBestFirst(entries);
  // A tie copies the rank above: 90, 70, 70, 50 give 1, 2, 2, and the last takes 3 + 1 = 4.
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
  // A year the C library's calendar cannot hold is shown as unknown, as it always was.
  const int64_t year = Engine::UtcFieldsOf(timestamp).Year;
  // The C calendar counts years from 1900 in an int, hence the offset in the range.
  if (year - 1900 > std::numeric_limits<int>::max() || year - 1900 < std::numeric_limits<int>::min()) return "?";
  return Engine::UtcText(timestamp, Engine::UtcLayout::Date);
}

}  // namespace Sdk
