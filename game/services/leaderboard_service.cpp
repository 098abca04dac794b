/*
 * Forwards sign-in, score and leaderboard requests to the games services, whose answers come back
 * later through callbacks. ReportScore, FetchScore and ShowLeaderboard ask IsAuthenticated first
 * and do nothing while the player is signed out. Authenticate and ReportScore hand over callbacks
 * that don't touch this object; only the one in FetchScore does, and it goes through _alive.
 */
#include "game/services/leaderboard_service.h"

#include "engine/core/log.h"

namespace Vesk {

LeaderboardService::LeaderboardService(Sdk::GamesServices& services)
    : _services(services), _alive(std::make_shared<LeaderboardService*>(this)) {}

LeaderboardService::~LeaderboardService() = default;

Engine::Routine LeaderboardService::Init() { co_await Engine::WaitNextFrame{}; }

void LeaderboardService::Authenticate(std::function<void(bool)> callback) {
  _services.Authenticate([callback = std::move(callback)](bool success) {
    if (callback) callback(success);
    Engine::Log::Info(success ? "Authentication successful" : "Authentication failed");
  });
}

bool LeaderboardService::IsAuthenticated() const { return _services.IsAuthenticated(); }

void LeaderboardService::ReportScore(int64_t score, const std::string& leaderboardId, const std::string& scoreTag) {
  if (!IsAuthenticated()) return;
  _services.ReportTaggedScore(score, leaderboardId, scoreTag, [score](bool success) {
    Engine::Log::Info(success ? "Reported score successfully" : "Failed to report score");
    Engine::Log::Info("New Score:" + std::to_string(score));
  });
}

void LeaderboardService::FetchScore(const std::string& leaderboardId) {
  if (!IsAuthenticated()) return;
  // Capturing this would leave the callback with a dangling pointer once the service is destroyed.
  // Destruction releases _alive, so lock() then gives null and the late answer is dropped.
  std::weak_ptr<LeaderboardService*> alive = _alive;
  _services.LoadScores(leaderboardId, [alive](std::vector<Sdk::ScoreEntry> scores) {
    auto self = alive.lock();
    if (!self || scores.empty()) return;
    LeaderboardService& service = **self;
    if (service.OnLoadScores.HasSubscribers()) service.OnLoadScores.Invoke(scores);
  });
}

void LeaderboardService::ShowLeaderboard(const std::string& leaderboardId) {
  if (IsAuthenticated()) _services.ShowLeaderboardUI(leaderboardId);
}

}  // namespace Vesk
