/*
 * Signs a player in to a score server, sends the queued runs and fetches two boards, all driven by
 * Tick. Tick first delivers finished answers, whose callbacks update the state, and then starts
 * one kind of work at most: the boards if wanted, else a sign-in if there is no account, else the
 * first waiting run. _busy allows one sign-in or run at a time, while _boardsOut counts board
 * requests separately. Temporary failures go to failed, which sets the time before which neither a
 * sign-in nor a run is tried again.
 */
#include "stand_ins/online/score_server_client.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "stand_ins/games/leaderboard_table.h"
#include "stand_ins/online/online_folder.h"
#include "stand_ins/support/json_text.h"

namespace Sdk {
namespace {

constexpr size_t kMaxSentenceBytes = 300;

// Statuses after which the same request may succeed later: no answer, 408, 429 and 500 upwards.
// onSubmit takes others, such as 400 or 413, as final.
bool Retryable(int status) { return status == 0 || status == 408 || status == 429 || status >= 500; }

// null stands for a body that could not be parsed; Text finds no field in it and gives an empty
// string.
nlohmann::json ParseAnswer(const HttpAnswer& answer) {
  Engine::Result<nlohmann::json> parsed = ParseBoundedJson(answer.Body, HttpClient::kMaxAnswerBytes);
  if (!parsed) return nullptr;
  return std::move(parsed.Value());
}

// A text field, or a whole number written as text (the server's ids are numbers).
std::string Text(const nlohmann::json& document, const char* key) {
  const auto found = document.is_object() ? document.find(key) : document.end();
  if (found == document.end()) return {};
  if (found->is_string()) return found->get<std::string>();
  if (found->is_number_integer()) return std::to_string(found->get<int64_t>());
  return {};
}

}  // namespace

std::string RefusalSentence(const HttpAnswer& answer) {
  if (!answer.Reached()) return answer.Error.empty() ? "no answer" : answer.Error;
  std::string sentence = Text(ParseAnswer(answer), "error");
  if (sentence.empty()) return "status " + std::to_string(answer.Status);
  // Cut before the status is added, so a 400-byte sentence keeps 300 bytes and still ends with its
  // status.
  if (sentence.size() > kMaxSentenceBytes) sentence.resize(kMaxSentenceBytes);
  return sentence + " (status " + std::to_string(answer.Status) + ")";
}

ScoreServerClient::ScoreServerClient(ScoreServerOptions options, std::unique_ptr<HttpClient> http)
    : _options(std::move(options)), _http(std::move(http)), _outbox(_options.Folder), _random(_options.Seed) {
  if (!_options.Now)
    _options.Now = [] {
      return static_cast<int64_t>(
          std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
              .count());
    };
  if (!Configured()) return;
  if (_options.MayWrite && _options.PrivateFolder) {
    if (const Engine::Status made = PrepareOwnerOnlyFolder(_options.Folder); !made) Engine::Log::Warning(made.Error());
  }
  if (Engine::Result<std::optional<PlayerAccount>> kept = LoadPlayerAccount(accountFile()))
    _account = kept.Take();
  else
    Engine::Log::Warning(kept.Error());
  // Dropping the account makes Tick sign in on the current server.
  if (_account && _account->Server != _options.Server) _account.reset();
  _nameToTry = _options.ChosenName.empty() ? defaultName() : _options.ChosenName;
}

// Hashing the address gives a name without slashes or colons and a separate file per server, so
// going back to an earlier server finds its player again.
std::filesystem::path ScoreServerClient::accountFile() const {
  return _options.Folder / ("player-" + RunId(_options.Server) + ".json");
}

// A remainder of 0 gives "Player 1000" and one of 8999 gives "Player 9999": 11 characters, within
// the 3 to 16 that CheckPlayerName allows.
std::string ScoreServerClient::defaultName() { return "Player " + std::to_string(1000 + _random.NextBits() % 9000); }

std::string ScoreServerClient::TodayDate() const { return FormatDate(_options.Now()); }

Engine::Status ScoreServerClient::QueueRun(std::string_view replay) {
  if (!Configured()) return Engine::Done{};
  if (!_options.MayWrite) {
    const std::string problem =
        "The run was not queued for the score server: another copy of the game holds the "
        "data folder.";
    Engine::Log::Warning(problem);
    return Engine::Status::Failure(problem);
  }
  const Engine::Result<std::string> id = _outbox.Add(replay);
  if (!id) {
    Engine::Log::Warning("The run was not queued for the score server: " + id.Error());
    return Engine::Status::Failure(id.Error());
  }
  Engine::Log::Info("The run " + id.Value() + " is queued for the score server.");
  return Engine::Done{};
}

void ScoreServerClient::RefreshBoards() {
  if (!Configured()) return;
  _boardsWanted = true;
  // While requests are out the boards keep their state; _boardsWanted makes Tick load again once
  // both have answered.
  if (_boardsOut == 0) {
    _allTime.Status = OnlineBoard::State::Loading;
    _today.Status = OnlineBoard::State::Loading;
  }
  _nextReachabilityPoll = 0;  // a person is waiting: ask now
}

// Asks the platform at most once per kReachabilityPollSeconds, unless RefreshBoards resets the
// wait, and returns the remembered answer in between. Having no reachability source counts as
// offline.
bool ScoreServerClient::askOnline() {
  if (_clock < _nextReachabilityPoll) return _online;
  _nextReachabilityPoll = _clock + kReachabilityPollSeconds;
  _online = _reachability && _reachability->InternetReachability() != Engine::NetworkReachability::NotReachable;
  return _online;
}

void ScoreServerClient::Tick(double realSeconds) {
  if (realSeconds > 0) _clock += realSeconds;
  // Runs onSignIn, onSubmit and onBoard, so the rest of this Tick sees what they changed. It comes
  // before the online check, so answers are delivered offline too.
  _http->Tick();
  if (!Configured()) return;
  if (!askOnline()) {
    if (_boardsWanted) {
      _boardsWanted = false;
      _allTime.Status = _today.Status = OnlineBoard::State::Unreachable;
    }
    return;
  }
  // The boards first and past any back-off: a person is looking at the screen.
  if (_boardsWanted && _boardsOut == 0) return loadBoards();
  // A copy that may not write stops here: it can show boards but neither makes a player nor sends
  // runs, since both change files in the folder.
  if (_busy || _clock < _retryAt || !_options.MayWrite) return;
  if (!_account) return signIn();
  const std::vector<std::string> waiting = _outbox.Waiting();
  if (!waiting.empty()) submit(waiting.front());
}

void ScoreServerClient::failed(const std::string& what, const HttpAnswer& answer) {
  ++_failures;
  // Doubles with each failure in a row up to the limit: the third gives four times
  // kFirstRetrySeconds.
  const double longest = std::min(kLongestRetrySeconds, kFirstRetrySeconds * std::pow(2.0, _failures - 1));
  // Half to all of it, so that many players cut off together do not all come back at once.
  const double wait = longest * (0.5 + 0.5 * _random.Next01());
  _retryAt = _clock + wait;
  Engine::Log::Warning("The score server did not " + what + ": " + RefusalSentence(answer) + "; trying again in " +
                       std::to_string(static_cast<int>(std::ceil(wait))) + " s.");
}

void ScoreServerClient::signIn() {
  _busy = true;
  const std::string name = _nameToTry;
  HttpRequest request{"POST", "/v1/players", "", nlohmann::json{{"name", name}}.dump()};
  _http->Send(std::move(request), [this, name](HttpAnswer answer) { onSignIn(answer, name); });
}

void ScoreServerClient::onSignIn(const HttpAnswer& answer, const std::string& name) {
  _busy = false;
  if (answer.Status == 201) {
    const nlohmann::json document = ParseAnswer(answer);
    PlayerAccount account{_options.Server, Text(document, "id"), Text(document, "name"), Text(document, "token")};
    // Status 0 makes RefusalSentence use this phrase; with the real answer it would report status
    // 201.
    if (account.Token.empty()) return failed("make the player", {0, "", "the answer held no token"});
    if (account.Name.empty()) account.Name = name;
    if (const Engine::Status saved = SavePlayerAccount(accountFile(), account); !saved)
      Engine::Log::Warning("The score server's player is kept for this session only: " + saved.Error());
    Engine::Log::Info("Signed in to the score server " + _options.Server + " as " + account.Name + ".");
    _account = std::move(account);
    _failures = 0;
    _namesTaken = 0;
    return;
  }
  if (answer.Status == 409 || answer.Status == 400) {
    // Taken or not allowed: a default name of our own, tried at once a few times.
    Engine::Log::Warning("The score server did not take the name " + name + ": " + RefusalSentence(answer));
    _nameToTry = defaultName();
    // Returning without calling failed sets no new wait, so a later Tick tries the new name at
    // once; the refusal that reaches kNameTries waits like other failures.
    if (++_namesTaken < kNameTries) return;
    _namesTaken = 0;
  }
  failed("make the player", answer);
}

void ScoreServerClient::submit(const std::string& id) {
  Engine::Result<std::string> bytes = _outbox.Read(id);
  // Left in place, an unreadable run would stay first in Waiting and hold up the ones behind it.
  if (!bytes) {
    if (const Engine::Status aside = _outbox.SetAside(id, bytes.Error()); !aside) Engine::Log::Warning(aside.Error());
    Engine::Log::Warning(bytes.Error());
    return;
  }
  _busy = true;
  HttpRequest request{"POST", "/v1/runs", _account->Token, bytes.Take(), "application/octet-stream"};
  _http->Send(std::move(request), [this, id](HttpAnswer answer) { onSubmit(answer, id); });
}

void ScoreServerClient::onSubmit(const HttpAnswer& answer, const std::string& id) {
  _busy = false;
  if (answer.Status == 201 || answer.Status == 409) {
    // 409: the server has this run already (an answer lost on the way): it is done.
    if (const Engine::Status gone = _outbox.Sent(id); !gone) Engine::Log::Warning(gone.Error());
    Engine::Log::Info("The run " + id + " is on the score server" +
                      (answer.Status == 409 ? std::string(" (it had it already).") : std::string(".")));
    _failures = 0;
    return;
  }
  if (answer.Status == 401) {
    // The server no longer knows the player (its database was replaced): make it again.
    Engine::Log::Warning("The score server does not know the player " + _account->Name +
                         " any more; a new player is made.");
    forgetAccount();
    // The run stays queued and goes out under the new player once the wait is over.
    return failed("take the run", answer);
  }
  if (Retryable(answer.Status)) return failed("take the run " + id, answer);
  const std::string reason = RefusalSentence(answer);
  Engine::Log::Warning("The score server refused the run " + id + ": " + reason + " It is kept in " +
                       _options.Folder.string() + ".");
  if (const Engine::Status aside = _outbox.SetAside(id, reason); !aside) Engine::Log::Warning(aside.Error());
}

// Removes the file too, since the next session would otherwise load the rejected token.
void ScoreServerClient::forgetAccount() {
  _account.reset();
  std::error_code ec;
  std::filesystem::remove(accountFile(), ec);
  _nameToTry = _options.ChosenName.empty() ? defaultName() : _options.ChosenName;
}

void ScoreServerClient::loadBoards() {
  _boardsWanted = false;
  // One for each request below; onBoard counts it down, and Tick starts no new load until it is 0.
  _boardsOut = 2;
  _allTime.Status = _today.Status = OnlineBoard::State::Loading;
  // An empty token means no Authorization header, so boards can be asked for before any sign-in.
  const std::string token = _account ? _account->Token : std::string();
  _http->Send({"GET", "/v1/boards/all-time", token, ""}, [this](HttpAnswer answer) { onBoard(answer, _allTime); });
  _http->Send({"GET", "/v1/boards/daily/" + TodayDate(), token, ""},
              [this](HttpAnswer answer) { onBoard(answer, _today); });
}

void ScoreServerClient::onBoard(const HttpAnswer& answer, OnlineBoard& board) {
  --_boardsOut;
  if (answer.Status == 200) {
    if (Engine::Result<OnlineBoard> read = ParseOnlineBoard(answer.Body)) {
      board = read.Take();
      return;
    }
  }
  // Only the status changes, so the rows of the last good answer stay in the board.
  board.Status = OnlineBoard::State::Unreachable;
  Engine::Log::Warning("The score server's board could not be read: " + RefusalSentence(answer) + ".");
}

}  // namespace Sdk
