/*
 * Answers the HTTP requests of the score server: making players, taking in runs, reading boards
 * and fetching replays. A request first passes the limit per address, then its route; routes that
 * take a token go through Authenticate, which yields the player or writes the refusal. A submitted
 * run is decoded, checked against its own claims, played back by the verifier and then stored, and
 * its score comes from that playback. The start time and log note are kept per thread, set before
 * routing and read by the logger once the answer is made.
 */
#include "server/score_api.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <iostream>
#include <nlohmann/json.hpp>

#include "game/replay/daily_seed.h"
#include "game/replay/replay_file.h"
#include "server/player_name.h"
#include "server/player_token.h"

namespace Server {

namespace {

using nlohmann::json;

constexpr int kTopCount = 100, kNeighbours = 5;
constexpr int kRetryAfterSeconds = 5;

// What the log line of the request being answered on this thread says
// beyond the request itself (a failure's inside story).
thread_local std::chrono::steady_clock::time_point requestStart;
thread_local std::string logNote;

void Answer(httplib::Response& res, int status, const json& body) {
  res.status = status;
  // Text from a run (a file's name in it) may be any bytes: never a reason to fail.
  res.set_content(body.dump(-1, ' ', false, json::error_handler_t::replace), "application/json");
}

void Refuse(httplib::Response& res, int status, const std::string& sentence) {
  Answer(res, status, {{"error", sentence}});
}

void RefuseInside(httplib::Response& res, const std::string& detail) {
  logNote = detail;
  Refuse(res, 500, "The server could not finish the request; try again later.");
}

int64_t UnixNow() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

std::string BearerToken(const httplib::Request& req) {
  const std::string header = req.get_header_value("Authorization");
  // The match is exact, 7 characters with the space; another scheme gives an empty string, which
  // Authenticate takes as no token.
  return header.starts_with("Bearer ") ? header.substr(7) : std::string();
}

json EntriesJson(const std::vector<BoardEntry>& entries) {
  json list = json::array();
  for (const BoardEntry& e : entries) {
    list.push_back({{"rank", e.rank}, {"name", e.name}, {"score", e.score}, {"run", e.runId}});
  }
  return list;
}

std::string LogTime() {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
  return text;
}

}  // namespace

ScoreApi::ScoreApi(const ServerOptions& options, ScoreStore& store, RunVerifier& verifier)
    : _options(options),
      _store(store),
      _verifier(verifier),
      _perAddress(options.perAddressPerMinute),
      _perToken(options.perTokenPerMinute) {}

// The handlers hold a pointer to this object, so it must outlive the requests of the server they
// are installed in.
void ScoreApi::Install(httplib::Server& http) {
  http.set_read_timeout(_options.requestSeconds, 0);
  http.set_write_timeout(_options.requestSeconds, 0);
  http.set_keep_alive_timeout(_options.requestSeconds);
  http.set_keep_alive_max_count(1000);
  http.set_payload_max_length(_options.maxRunBytes);
  const int threads = _options.threads;
  // The server owns and deletes the pool. A submitted run keeps one of these threads until its
  // verdict, so their number bounds how many requests can wait at once.
  http.new_task_queue = [threads] { return new httplib::ThreadPool(static_cast<std::size_t>(threads)); };
  // Pages served elsewhere (the browser version) may call the server.
  http.set_default_headers({{"Access-Control-Allow-Origin", "*"}, {"Cache-Control", "no-store"}});

  http.set_pre_routing_handler([this](const httplib::Request& req, httplib::Response& res) {
    // Pool threads are reused, so what the request before left must be reset here, ahead of a
    // refusal, or the logger would report it again.
    requestStart = std::chrono::steady_clock::now();
    logNote.clear();
    if (!_perAddress.Allow(req.remote_addr)) {
      res.set_header("Retry-After", std::to_string(kRetryAfterSeconds));
      Refuse(res, 429, "Too many requests from this address; wait a little and try again.");
      return httplib::Server::HandlerResponse::Handled;
    }
    return httplib::Server::HandlerResponse::Unhandled;
  });
  // Browsers ask this before a cross-origin request with an Authorization header; they may keep
  // the answer for 86400 seconds, one day.
  http.Options(R"(/v1/.*)", [](const httplib::Request&, httplib::Response& res) {
    res.set_header("Access-Control-Allow-Methods", "GET, POST, OPTIONS");
    res.set_header("Access-Control-Allow-Headers", "Authorization, Content-Type");
    res.set_header("Access-Control-Max-Age", "86400");
    res.status = 204;
  });
  http.Get("/v1/health", [](const httplib::Request&, httplib::Response& res) { Answer(res, 200, {{"ok", true}}); });
  http.Post("/v1/players", [this](const auto& req, auto& res) { MakePlayer(req, res); });
  http.Get("/v1/players/me", [this](const auto& req, auto& res) { Me(req, res); });
  http.Post("/v1/runs", [this](const auto& req, auto& res) { SubmitRun(req, res); });
  // At most 18 digits, so the number fits in 64 bits and stoll in FetchReplay cannot overflow; a
  // longer one matches no route and gives 404.
  http.Get(R"(/v1/runs/(\d{1,18})/replay)", [this](const auto& req, auto& res) { FetchReplay(req, res); });
  http.Get("/v1/boards/all-time", [this](const auto& req, auto& res) { ReadBoard(req, res, kAllTimeBoard); });
  http.Get(R"(/v1/boards/daily/([0-9]{4}-[0-9]{2}-[0-9]{2}))", [this](const auto& req, auto& res) {
    // The pattern checks digits alone: 2023-99-99 gets this far.
    if (!Replay::ParseDay(req.matches[1].str())) {
      Refuse(res, 404, "There is no such day.");
      return;
    }
    ReadBoard(req, res, DailyBoard(req.matches[1].str()));
  });

  // What the routes did not answer: an unknown path, a body too large.
  http.set_error_handler([](const httplib::Request&, httplib::Response& res) {
    // This runs for refusals made by the routes too; theirs already have a body and keep it.
    if (!res.body.empty()) return;
    if (res.status == 404) {
      Refuse(res, 404, "There is nothing at this address.");
    } else if (res.status == 413) {
      Refuse(res, 413, "The request is too large; a run is at most 64 KB.");
    } else if (res.status == 405) {
      Refuse(res, 405, "This address does not take that method.");
    } else {
      Refuse(res, res.status, "The request could not be read.");
    }
  });
  // What a route lets through, such as a DatabaseError from the store, becomes a 500 with its text
  // in the log alone.
  http.set_exception_handler([](const httplib::Request&, httplib::Response& res, std::exception_ptr error) {
    std::string detail = "unknown exception";
    try {
      std::rethrow_exception(error);
    } catch (const std::exception& e) {
      detail = e.what();
    } catch (...) {
    }
    RefuseInside(res, detail);
  });
  http.set_logger([](const httplib::Request& req, const httplib::Response& res) {
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - requestStart).count();
    std::string line = LogTime() + " " + req.remote_addr + " " + req.method + " " + req.path + " " +
                       std::to_string(res.status) + " " + std::to_string(ms) + "ms in " +
                       std::to_string(req.body.size()) + "B out " + std::to_string(res.body.size()) + "B";
    if (!logNote.empty()) line += " (" + logNote + ")";
    std::cerr << line + "\n" << std::flush;
  });
}

// True lets the caller go on; on false the refusal is already in the response and the caller must
// just return. Where sign-in is optional, a request without a token passes with no player, but a
// wrong token is still refused.
bool ScoreApi::Authenticate(const httplib::Request& req, httplib::Response& res, std::optional<Player>& player,
                            bool required) {
  const std::string token = BearerToken(req);
  if (token.empty() && !required) return true;
  if (token.empty()) {
    Refuse(res, 401, "This needs a player's token (Authorization: Bearer TOKEN).");
    return false;
  }
  // The shape is tested before the limiter and the store, so malformed text takes up no bucket and
  // costs no lookup.
  if (!LooksLikeToken(token)) {
    Refuse(res, 401, "The token is not one this server gives.");
    return false;
  }
  if (!_perToken.Allow(token)) {
    res.set_header("Retry-After", std::to_string(kRetryAfterSeconds));
    Refuse(res, 429, "Too many requests for this player; wait a little and try again.");
    return false;
  }
  player = _store.FindPlayer(HashToken(token));
  if (!player) {
    Refuse(res, 401, "The token is not one this server gives.");
    return false;
  }
  return true;
}

void ScoreApi::MakePlayer(const httplib::Request& req, httplib::Response& res) {
  // Parsed without exceptions: broken JSON gives a value that is no object and is refused with
  // 400.
  const json body = json::parse(req.body, nullptr, false);
  if (!body.is_object() || !body.contains("name") || !body["name"].is_string()) {
    Refuse(res, 400, "Send a JSON object with the player's \"name\".");
    return;
  }
  const std::string name = body["name"];
  if (const Engine::Status allowed = CheckPlayerName(name); !allowed) {
    Refuse(res, 400, allowed.Error());
    return;
  }
  const std::string token = NewPlayerToken();
  // No player back means the name is taken under its folded key, so "ann" is refused after "Ann".
  // The store gets the token's hash; the token itself goes out in the answer below and cannot be
  // read back later.
  const std::optional<Player> player = _store.AddPlayer(name, NameKey(name), HashToken(token), UnixNow());
  if (!player) {
    Refuse(res, 409, "That name is taken; choose another.");
    return;
  }
  Answer(res, 201, {{"id", player->id}, {"name", player->name}, {"token", token}});
}

void ScoreApi::Me(const httplib::Request& req, httplib::Response& res) {
  std::optional<Player> player;
  if (!Authenticate(req, res, player, true)) return;
  const std::optional<PlayerSummary> summary = _store.Summary(player->id);
  if (!summary) {
    Refuse(res, 401, "The token is not one this server gives.");
    return;
  }
  Answer(res, 200, {{"id", player->id}, {"name", summary->name}, {"runs", summary->runs}, {"best", summary->best}});
}

// The checks run from cheap to dear: size, decoding, the run's own claims, the fingerprint, and
// last a playback in a worker process. Nothing is stored until the playback agrees.
void ScoreApi::SubmitRun(const httplib::Request& req, httplib::Response& res) {
  std::optional<Player> player;
  if (!Authenticate(req, res, player, true)) return;
  if (req.body.size() > _options.maxRunBytes) {
    Refuse(res, 413, "The request is too large; a run is at most 64 KB.");
    return;
  }
  const auto* bytes = reinterpret_cast<const uint8_t*>(req.body.data());
  Engine::Result<Replay::ReplayFile> decoded = Replay::DecodeReplay({bytes, req.body.size()});
  if (!decoded.Ok()) {
    Refuse(res, 422, decoded.Error());
    return;
  }
  const Replay::ReplayFile& run = decoded.Value();
  if (run.tape.FrameCount() > _verifier.Limits().maxFrames) {
    Refuse(res, 422,
           "The run is longer than " + std::to_string(_verifier.Limits().maxFrames) +
               " frames, more than this server plays back.");
    return;
  }
  if (run.end.ending == Replay::Ending::Unfinished) {
    Refuse(res, 422, "The run has not ended; send it when it is over.");
    return;
  }
  if (!run.challengeDay.empty()) {
    const std::optional<int64_t> day = Replay::ParseDay(run.challengeDay);
    if (!day) {
      Refuse(res, 422, "The run names a challenge day that is no date.");
      return;
    }
    // The day fixes the seed, so a run on another seed cannot count for that day's board.
    if (run.seed != Replay::DailySeed(*day)) {
      Refuse(res, 422, "The run's seed is not the one of the challenge of " + run.challengeDay + ".");
      return;
    }
    const std::optional<int64_t> today = Replay::ParseDay(Replay::UtcDay(std::time(nullptr)));
    // With today as day 20000, days 19999 and 20000 pass while 19998 and 20001 are refused. Taking
    // the day before lets a run that ends around midnight still be sent.
    if (!today || *day > *today || *day < *today - 1) {
      Refuse(res, 422, "The challenge of " + run.challengeDay + " takes runs only during that day and the next (UTC).");
      return;
    }
  }
  // The same run is the same seed played to the same state in as many frames.
  char hash[17];
  // Sixteen digits with leading zeros, plus the ending zero, fill the 17 bytes: 255 gives
  // 00000000000000ff.
  std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(run.end.stateHash));
  // The colons keep the numbers apart: seed 1 with 23 frames and seed 12 with 3 would otherwise
  // both begin 123.
  const std::string fingerprint =
      Sha256Hex(std::to_string(run.seed) + ":" + std::to_string(run.end.frames) + ":" + hash);
  // Spares a playback for a run already stored. It does not settle the matter, as two copies may
  // be in the queue together; AddRun below is asked again after the playback.
  if (_store.HasRun(fingerprint)) {
    Refuse(res, 409, "This run was sent before.");
    return;
  }
  std::optional<std::future<Verdict>> pending = _verifier.Submit(req.body);
  if (!pending) {
    res.set_header("Retry-After", std::to_string(kRetryAfterSeconds));
    Refuse(res, 503, "The server is busy checking other runs; send this one again a little later.");
    return;
  }
  // However long the queue ahead, the request ends in bounded time; a run
  // given up on here is simply not stored, and may be sent again.
  const VerifierLimits& limits = _verifier.Limits();
  // With the default limits, 30 * (16 / 2 + 2) gives 300 seconds: eight rounds of playback for a
  // full queue and two more for the runs now playing and this one. The max keeps a worker count of
  // 0 from dividing by zero.
  const auto patience = std::chrono::seconds(limits.wallSeconds * (limits.queue / std::max(1, limits.workers) + 2));
  // Giving up does not take the job out of the queue; it may still be played, and its verdict is
  // dropped.
  if (pending->wait_for(patience) != std::future_status::ready) {
    res.set_header("Retry-After", std::to_string(kRetryAfterSeconds));
    Refuse(res, 503, "The server is busy checking other runs; send this one again a little later.");
    return;
  }
  const Verdict verdict = pending->get();
  switch (verdict.outcome) {
    case Verdict::Outcome::Matches:
      break;
    case Verdict::Outcome::Failed:
      RefuseInside(res, "verifier: " + verdict.sentence);
      return;
    // Differs, Unplayable and TooLong are about the run, so their sentence goes to the player,
    // unlike that of Failed, which goes to the log.
    default:
      Refuse(res, 422, verdict.sentence);
      return;
  }
  if (verdict.continuesSavedRun) {
    Refuse(res, 422, "The run goes on from a run saved before it; send runs played from their start.");
    return;
  }
  // Score and frames are those of the playback, not those the file claims. The seed goes in as
  // text, as the runs table keeps it.
  VerifiedRun stored{player->id,       fingerprint, verdict.score, verdict.frames, std::to_string(run.seed),
                     run.challengeDay, UnixNow(),   req.body};
  const auto added = _store.AddRun(stored);
  if (!added) {
    Refuse(res, 409, "This run was sent before.");
    return;
  }
  json boards = json::array();
  for (const BestAfterRun& b : added->second) {
    boards.push_back({{"board", b.board}, {"best", b.best}, {"rank", b.rank}, {"improved", b.improved}});
  }
  Answer(res, 201, {{"run", added->first}, {"score", verdict.score}, {"boards", boards}});
}

void ScoreApi::ReadBoard(const httplib::Request& req, httplib::Response& res, const std::string& board) {
  std::optional<Player> player;
  if (!Authenticate(req, res, player, false)) return;
  const Board read =
      _store.ReadBoard(board, player ? std::optional<int64_t>(player->id) : std::nullopt, kTopCount, kNeighbours);
  json body = {{"board", board}, {"players", read.players}, {"top", EntriesJson(read.top)}};
  // Without a token both keys are left out; with one, "you" is there but null when the board has
  // no entry for the player.
  if (player) {
    body["you"] =
        read.you ? json{{"rank", read.you->rank}, {"score", read.you->score}, {"run", read.you->runId}} : json(nullptr);
    body["neighbours"] = EntriesJson(read.neighbours);
  }
  Answer(res, 200, body);
}

// No token is asked for: the run numbers listed on the boards are enough to fetch a replay.
void ScoreApi::FetchReplay(const httplib::Request& req, httplib::Response& res) {
  const std::optional<std::string> replay = _store.Replay(std::stoll(req.matches[1].str()));
  if (!replay) {
    Refuse(res, 404, "There is no run of that number.");
    return;
  }
  res.status = 200;
  res.set_content(*replay, "application/octet-stream");
}

}  // namespace Server
