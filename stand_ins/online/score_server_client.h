#pragma once
// The game's side of its score server: signs the player in once (the player is made on
// the server the first time and reused afterwards), sends every queued run until the
// server holds it, and reads the all-time and today's boards for the leaderboard
// screen. It works only while a server is configured and the device finds the internet;
// otherwise it keeps the runs and does nothing. One request is out at a time; a failed
// one is tried again after a back-off that doubles up to a bound, jittered from the
// seeded generator. Everything happens on Tick, on the game's main loop.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/backend/reachability.h"
#include "stand_ins/online/http_exchange.h"
#include "stand_ins/online/online_board.h"
#include "stand_ins/online/player_account.h"
#include "stand_ins/online/run_outbox.h"
#include "stand_ins/support/random_source.h"
#include "stand_ins/support/tickable.h"

namespace Sdk {

struct ScoreServerOptions {
  std::string Server{};            // the base address; empty: no server, nothing is done
  std::string ChosenName{};        // empty: a default name, "Player" and digits
  std::filesystem::path Folder{};  // the data folder's online folder
  uint64_t Seed = 1;               // for default names and the back-off's jitter
  std::function<int64_t()> Now{};  // seconds since 1970 (UTC): which day "today" is
  bool MayWrite = true;            // false: another copy of the game holds the data folder
  bool PrivateFolder = true;       // the folder is the client's own, narrowed to its owner
};

class ScoreServerClient final : public Tickable {
 public:
  static constexpr double kFirstRetrySeconds = 2;
  static constexpr double kLongestRetrySeconds = 300;
  static constexpr double kReachabilityPollSeconds = 5;
  static constexpr int kNameTries = 5;  // names found taken before waiting

  ScoreServerClient(ScoreServerOptions options, std::unique_ptr<HttpClient> http);

  bool Configured() const { return !_options.Server.empty(); }
  const std::string& Server() const { return _options.Server; }
  // The device's reachability; null: never online. Must outlive its use.
  void UseReachability(Engine::Reachability* reachability) { _reachability = reachability; }

  // Queues a finished run's replay to be sent. Does nothing without a server. A failure
  // is also logged.
  Engine::Status QueueRun(std::string_view replay);
  // The leaderboard screen opened: both boards are asked for again.
  void RefreshBoards();
  const OnlineBoard& AllTime() const { return _allTime; }
  const OnlineBoard& Today() const { return _today; }
  // "YYYY-MM-DD", UTC, from the clock.
  std::string TodayDate() const;

  void Tick(double realSeconds) override;

  const std::optional<PlayerAccount>& Account() const { return _account; }
  RunOutbox& Outbox() { return _outbox; }
  // Seconds until the next attempt may start, and the failures in a row behind it.
  double RetryIn() const { return _retryAt > _clock ? _retryAt - _clock : 0; }
  int Failures() const { return _failures; }
  bool Online() const { return _online; }

 private:
  bool askOnline();
  void signIn();
  void onSignIn(const HttpAnswer& answer, const std::string& name);
  void submit(const std::string& id);
  void onSubmit(const HttpAnswer& answer, const std::string& id);
  void loadBoards();
  void onBoard(const HttpAnswer& answer, OnlineBoard& board);
  void failed(const std::string& what, const HttpAnswer& answer);
  void forgetAccount();
  std::string defaultName();
  // One file per server, so that pointing the game at another keeps the first's player.
  std::filesystem::path accountFile() const;

  ScoreServerOptions _options;
  std::unique_ptr<HttpClient> _http;
  Engine::Reachability* _reachability = nullptr;
  RunOutbox _outbox;
  RandomSource _random;
  std::optional<PlayerAccount> _account;
  std::string _nameToTry;
  int _namesTaken = 0;
  OnlineBoard _allTime, _today;
  bool _boardsWanted = false;
  int _boardsOut = 0;
  bool _busy = false;
  bool _online = false;
  double _clock = 0, _retryAt = 0, _nextReachabilityPoll = 0;
  int _failures = 0;
};

// The server's sentence in a refusal, or "status N" when it gave none.
std::string RefusalSentence(const HttpAnswer& answer);

}  // namespace Sdk
