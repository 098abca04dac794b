#pragma once
// A thin front over the games services: signs the local player in, reports every new
// best score to a leaderboard, loads scores and opens the leaderboard screen. Failures
// are only logged; nothing is retried. Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/routine.h"
#include "stand_ins/games/games_services.h"

namespace Vesk {

class LeaderboardService {
 public:
  // services must outlive the service's requests.
  explicit LeaderboardService(Sdk::GamesServices& services);
  ~LeaderboardService();
  LeaderboardService(const LeaderboardService&) = delete;
  LeaderboardService& operator=(const LeaderboardService&) = delete;

  // The service start-up routine: waits one frame. It signs nobody in.
  Engine::Routine Init();

  // Calls back with the answer (when a callback is given), then logs it.
  void Authenticate(std::function<void(bool)> callback = {});
  bool IsAuthenticated() const;
  // Dropped while signed out. The tag goes with the score (the run it was made in).
  void ReportScore(int64_t score, const std::string& leaderboardId, const std::string& scoreTag = {});
  // Raises OnLoadScores when the leaderboard has at least one entry.
  void FetchScore(const std::string& leaderboardId);
  // Opens the leaderboard screen when signed in.
  void ShowLeaderboard(const std::string& leaderboardId);

  Engine::Event<const std::vector<Sdk::ScoreEntry>&> OnLoadScores;
  // The menu asks the player to sign in once per process; not stored.
  bool HasChecked = false;

 private:
  Sdk::GamesServices& _services;
  // Answers may arrive after this service is gone; they check this first.
  std::shared_ptr<LeaderboardService*> _alive;
};

}  // namespace Vesk
