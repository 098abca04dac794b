#pragma once
// The games services' stand-in: one local player who signs in (or declines, or finds
// the services unreachable, as the settings say), leaderboards kept in a file in the
// data folder, and its own leaderboard screen. Answers arrive on Tick, after the
// configured latency, from the game's main loop.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "stand_ins/games/games_services.h"
#include "stand_ins/games/games_settings.h"
#include "stand_ins/games/leaderboard_table.h"
#include "stand_ins/games/score_store.h"
#include "stand_ins/support/main_loop_queue.h"
#include "stand_ins/support/tickable.h"

namespace Sdk {

class LocalGamesServices final : public GamesServices, public Tickable {
 public:
  // Seconds since 1970 (UTC); tests give a fixed one.
  using Clock = std::function<int64_t()>;
  static constexpr const char* PlayerId = "local";
  static constexpr const char* PlayerName = "You";

  // Reads the scores file at once (see ScoreStore::Load).
  explicit LocalGamesServices(std::filesystem::path scoresFile, GamesSettings settings = {}, Clock now = {});

  void Authenticate(std::function<void(bool)> done) override;
  bool IsAuthenticated() const override { return _signedIn; }
  void ReportScore(int64_t score, const std::string& leaderboardId, std::function<void(bool)> done) override;
  // The board keeps one entry per tag: the bests of one run make one entry, the run's best.
  void ReportTaggedScore(int64_t score, const std::string& leaderboardId, const std::string& scoreTag,
                         std::function<void(bool)> done) override;
  void LoadScores(const std::string& leaderboardId, std::function<void(std::vector<ScoreEntry>)> done) override;
  void ShowLeaderboardUI(const std::string& leaderboardId) override;

  void Tick(double realSeconds) override;

  // For requests made from now on. On failure, one sentence and no change.
  Engine::Status SetSettings(const GamesSettings& settings);
  const GamesSettings& Settings() const { return _settings; }
  void SignOut() { _signedIn = false; }

  // The leaderboard screen: open or not, what it shows, its close button.
  bool IsLeaderboardOpen() const { return _openBoard.has_value(); }
  LeaderboardTable OpenLeaderboard() const;
  bool CloseLeaderboard();

  const ScoreStore& Scores() const { return _store; }

 private:
  struct Answer {
    double Remaining;
    std::function<void()> Deliver;
  };
  void answerLater(std::function<void()> deliver);
  std::vector<ScoreEntry> entries(const std::string& leaderboardId) const;
  // The stored run a tag heard in this process stands for; a new tag is a new run.
  int64_t runOf(const std::string& leaderboardId, const std::string& scoreTag);

  ScoreStore _store;
  std::string _lastScoreError;
  GamesSettings _settings;
  Clock _now;
  bool _signedIn = false;
  std::optional<std::string> _openBoard;
  std::map<std::pair<std::string, std::string>, int64_t> _runs;  // (board, tag) -> run
  std::vector<Answer> _answers;                                  // in request order
  MainLoopQueue _due;
};

}  // namespace Sdk
