/*
 * Keeps the run's points and passes each new best to the profile and the leaderboard. DoReset
 * opens a run with a new tag and decides whether a best can still be announced; AddScore relies on
 * both. The best is read from the profile when needed, not kept here.
 */
#include "game/gameplay/score.h"

#include <string>

#include "engine/ui/graphic.h"
#include "game/services/g.h"
#include "game/services/leaderboard_service.h"
#include "game/services/profile_service.h"

namespace Gameplay {
namespace {
int storedBest() {
  const Vesk::ProfileService* profile = G::ProfileService();
  return profile ? profile->BestScore() : 0;
}

// Distinct for every run of the process; the leaderboard numbers the runs it keeps.
std::string nextRunTag() {
  static int runs = 0;
  return "run " + std::to_string(++runs);
}
}  // namespace

void Score::DoReset() {
  _current = 0;
  _runTag = nextRunTag();
  // With no best score yet there is nothing to announce beating.
  _hasBreakBestScore = storedBest() == 0;
  updateUI();
}

// Sets the points without comparing them with the best; the next AddScore does that.
void Score::UpdateScore(int score) {
  _current = score;
  updateUI();
}

void Score::AddScore(int score) {
  // Added in 64 bits, since 2147483647 + 1 would overflow an int before it could be clamped.
  int64_t sum = int64_t{_current} + score;
  _current = sum > INT32_MAX ? INT32_MAX : sum < INT32_MIN ? INT32_MIN : static_cast<int>(sum);
  if (_current > storedBest()) {
    if (Vesk::ProfileService* profile = G::ProfileService()) profile->SetBestScore(_current);
    if (Vesk::LeaderboardService* leaderboard = G::Leaderboard())
      leaderboard->ReportScore(_current, G::Config().AndroidLeaderboardId, _runTag);
    if (!_hasBreakBestScore) {
      // Set before the call, so a subscriber that adds score cannot trigger the announcement
      // twice.
      _hasBreakBestScore = true;
      OnBreakBestScore.Invoke(_current);
    }
  }
  updateUI();
}

void Score::AddRuby(int v) {
  if (Vesk::ProfileService* profile = G::ProfileService()) profile->AddRuby(v);
}

void Score::updateUI() {
  if (auto* label = ScoreText.Get()) label->Text = std::to_string(_current);
  if (auto* label = BestScoreText.Get()) label->Text = std::to_string(storedBest());
}

}  // namespace Gameplay
