#pragma once
// The score server's HTTP interface, version 1 (docs/server.md lists it):
// players, runs (verified by playing them back), boards and replays, as JSON.
// Every refusal is a status and one sentence, {"error": "..."}; nothing from
// inside the server (a database's message, a path) reaches an answer.
#include <httplib.h>

#include <memory>
#include <optional>
#include <string>

#include "server/rate_limiter.h"
#include "server/run_verifier.h"
#include "server/score_store.h"
#include "server/server_options.h"

namespace Server {

class ScoreApi {
 public:
  ScoreApi(const ServerOptions& options, ScoreStore& store, RunVerifier& verifier);
  // Routes, limits and the log line of every request.
  void Install(httplib::Server& http);

 private:
  void MakePlayer(const httplib::Request& req, httplib::Response& res);
  void Me(const httplib::Request& req, httplib::Response& res);
  void SubmitRun(const httplib::Request& req, httplib::Response& res);
  void ReadBoard(const httplib::Request& req, httplib::Response& res, const std::string& board);
  void FetchReplay(const httplib::Request& req, httplib::Response& res);
  // The caller's player; false (and the refusal written) when the request
  // carries no token, an unknown one, or one past its rate.
  bool Authenticate(const httplib::Request& req, httplib::Response& res, std::optional<Player>& player, bool required);

  const ServerOptions& _options;
  ScoreStore& _store;
  RunVerifier& _verifier;
  RateLimiter _perAddress, _perToken;
};

}  // namespace Server
