#pragma once
// The games services (a signed-in local player and leaderboards named by string ids) as
// the game talks to them. Every answer comes later, on the game's main loop.
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace Sdk {

struct ScoreEntry {
  std::string PlayerId;
  std::string PlayerName;
  int64_t Value = 0;
  int64_t Timestamp = 0;  // when it was reached, seconds since 1970 (UTC)
  int Rank = 0;           // 1 for the best; equal scores share a rank
  bool operator==(const ScoreEntry&) const = default;
};

class GamesServices {
 public:
  virtual ~GamesServices() = default;
  // Answers true once the local player is signed in.
  virtual void Authenticate(std::function<void(bool)> done) = 0;
  virtual bool IsAuthenticated() const = 0;
  // Answers whether the score was recorded; refused while signed out.
  virtual void ReportScore(int64_t score, const std::string& leaderboardId, std::function<void(bool)> done) = 0;
  // The same with a tag kept beside the score, as games services let a game attach one
  // to each report: the game tags the bests of one run alike. Services that keep no
  // tags record the score alone.
  virtual void ReportTaggedScore(int64_t score, const std::string& leaderboardId, const std::string& scoreTag,
                                 std::function<void(bool)> done) {
    (void)scoreTag;
    ReportScore(score, leaderboardId, std::move(done));
  }
  // Answers with the leaderboard's entries, best first (empty while signed out).
  virtual void LoadScores(const std::string& leaderboardId, std::function<void(std::vector<ScoreEntry>)> done) = 0;
  // Opens the services' own screen of that leaderboard, when signed in.
  virtual void ShowLeaderboardUI(const std::string& leaderboardId) = 0;
};

}  // namespace Sdk
