#pragma once
// What a leaderboard screen shows: the ten best scores with the day each was reached,
// the player's own best marked. Views only read it.
#include <cstdint>
#include <string>
#include <vector>

#include "stand_ins/games/games_services.h"

namespace Sdk {

struct LeaderboardRow {
  int Rank = 0;
  int64_t Score = 0;
  std::string Date;  // "YYYY-MM-DD", UTC
  std::string PlayerName;
  bool IsPlayerBest = false;
  bool operator==(const LeaderboardRow&) const = default;
};

struct LeaderboardTable {
  std::string LeaderboardId;
  std::vector<LeaderboardRow> Rows;  // best first
};

// Orders entries best first (equal scores: the earlier first) and gives them
// competition ranks: equal scores share a rank and the next rank skips (1, 2, 2, 4).
void RankScores(std::vector<ScoreEntry>& entries);

// The best `limit` entries; the first entry of playerId is the one marked.
LeaderboardTable BuildLeaderboardTable(const std::string& leaderboardId, std::vector<ScoreEntry> entries,
                                       const std::string& playerId, size_t limit = 10);

// "YYYY-MM-DD" of a time in seconds since 1970, in UTC.
std::string FormatDate(int64_t timestamp);

}  // namespace Sdk
