/*
 * Answers sign-in, score and leaderboard requests for one local player. Scores are stored or read
 * at the request itself, while its callback waits in _answers with the latency set at that time.
 * Tick counts the waits down and delivers the due callbacks through _due, so nothing is answered
 * unless Tick is called. The open board is kept as an id alone, and its table is built anew at
 * each call.
 */
#include "stand_ins/games/local_games_services.h"

#include <algorithm>
#include <chrono>

#include "engine/core/log.h"

namespace Sdk {
namespace {

// Repeated subtraction leaves rounding crumbs: 1 second less ten ticks of 0.1 ends near 1e-16, not
// 0, and would wait another tick.
constexpr double kSlack = 1e-9;

int64_t SystemSeconds() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

}  // namespace

LocalGamesServices::LocalGamesServices(std::filesystem::path scoresFile, GamesSettings settings, Clock now)
    : _store(std::move(scoresFile)), _now(now ? std::move(now) : Clock(SystemSeconds)) {
  if (ValidateGamesSettings(settings)) _settings = settings;
  _store.Load();
}

Engine::Status LocalGamesServices::SetSettings(const GamesSettings& settings) {
  Engine::Status valid = ValidateGamesSettings(settings);
  if (valid) _settings = settings;
  return valid;
}

void LocalGamesServices::answerLater(std::function<void()> deliver) {
  _answers.push_back({_settings.Latency, std::move(deliver)});
}

void LocalGamesServices::Authenticate(std::function<void(bool)> done) {
  const SignInAnswer answer = _settings.SignIn;
  // The sign-in takes effect when the answer arrives, not at the request. Declining or failing
  // does not sign out a player already signed in, who is still answered true.
  answerLater([this, answer, done = std::move(done)] {
    if (answer == SignInAnswer::Accept) _signedIn = true;
    if (answer == SignInAnswer::Decline) Engine::Log::Info("Games services: the player did not sign in.");
    if (answer == SignInAnswer::Fail) Engine::Log::Info("Games services: the sign-in service cannot be reached.");
    if (done) done(_signedIn);
  });
}

void LocalGamesServices::ReportScore(int64_t score, const std::string& leaderboardId, std::function<void(bool)> done) {
  ReportTaggedScore(score, leaderboardId, {}, std::move(done));
}

// A known tag gives its run back; a new one takes the highest run of the board plus one, so 4
// gives 5. The kept scores are searched because earlier sessions used numbers too, and _runs
// because a run may have left no kept score.
int64_t LocalGamesServices::runOf(const std::string& leaderboardId, const std::string& scoreTag) {
  auto [it, added] = _runs.try_emplace({leaderboardId, scoreTag}, 0);
  if (!added) return it->second;
  int64_t last = 0;
  for (const StoredScore& kept : _store.Scores(leaderboardId)) last = std::max(last, kept.Run);
  for (const auto& [key, run] : _runs)
    if (key.first == leaderboardId) last = std::max(last, run);
  return it->second = last + 1;
}

void LocalGamesServices::ReportTaggedScore(int64_t score, const std::string& leaderboardId, const std::string& scoreTag,
                                           std::function<void(bool)> done) {
  bool recorded = false;
  if (_signedIn) {
    // Run 0 means no tag, and the store never merges such scores.
    const int64_t run = scoreTag.empty() ? 0 : runOf(leaderboardId, scoreTag);
    const Engine::Status added = _store.Add(leaderboardId, {score, _now(), run});
    const std::string error = added ? std::string() : added.Error();
    // The same reason at every score (a copy without the folder) is said once.
    if (!error.empty() && error != _lastScoreError)
      Engine::Log::Warning("Games services: the score was not recorded. " + error);
    _lastScoreError = error;
    recorded = error.empty();
  }
  answerLater([recorded, done = std::move(done)] {
    if (done) done(recorded);
  });
}

std::vector<ScoreEntry> LocalGamesServices::entries(const std::string& leaderboardId) const {
  std::vector<ScoreEntry> out;
  for (const StoredScore& score : _store.Scores(leaderboardId))
    out.push_back({PlayerId, PlayerName, score.Value, score.Timestamp, 0});
  RankScores(out);
  return out;
}

void LocalGamesServices::LoadScores(const std::string& leaderboardId,
                                    std::function<void(std::vector<ScoreEntry>)> done) {
  // Read at the request, so scores added during the wait are not in this answer.
  std::vector<ScoreEntry> found = _signedIn ? entries(leaderboardId) : std::vector<ScoreEntry>{};
  answerLater([found = std::move(found), done = std::move(done)]() mutable {
    if (done) done(std::move(found));
  });
}

void LocalGamesServices::ShowLeaderboardUI(const std::string& leaderboardId) {
  if (_signedIn) _openBoard = leaderboardId;
}

LeaderboardTable LocalGamesServices::OpenLeaderboard() const {
  if (!_openBoard) return {};
  return BuildLeaderboardTable(*_openBoard, entries(*_openBoard), PlayerId);
}

bool LocalGamesServices::CloseLeaderboard() {
  const bool wasOpen = _openBoard.has_value();
  _openBoard.reset();
  return wasOpen;
}

void LocalGamesServices::Tick(double realSeconds) {
  // The negation also turns NaN into 0, which would otherwise stay in every Remaining.
  if (!(realSeconds > 0)) realSeconds = 0;
  // Answers keep their order: one is due only when every earlier one is.
  size_t due = 0;
  for (Answer& answer : _answers) answer.Remaining -= realSeconds;
  while (due < _answers.size() && _answers[due].Remaining <= kSlack) ++due;
  for (size_t i = 0; i < due; ++i) _due.Post(std::move(_answers[i].Deliver));
  _answers.erase(_answers.begin(), _answers.begin() + static_cast<std::ptrdiff_t>(due));
  // Delivered last, when _answers is no longer being walked: a callback may make a new request,
  // which appends to it.
  _due.Deliver();
}

}  // namespace Sdk
