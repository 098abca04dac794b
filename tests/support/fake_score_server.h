#pragma once
// A score server in memory for the game's client to talk to through ScriptedHttpClient:
// players, the runs it holds (each counted every time it is stored, so a run stored
// twice shows), and knobs that make it go away, lose its answers after storing, say it
// is busy or refuse runs.
#include <map>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "stand_ins/online/http_exchange.h"

namespace TestSupport {

class FakeScoreServer {
 public:
  enum class Mood {
    Up,
    Down,         // no answer, nothing stored
    LosesAnswer,  // stores the run, then the connection drops before the answer
    Busy,         // 503 to every request
  };
  Mood Now = Mood::Up;
  std::map<std::string, int> Stored;          // run bytes -> times stored
  std::map<std::string, std::string> Tokens;  // token -> name
  int PlayersMade = 0;
  std::set<std::string> TakenNames;

  // Runs whose bytes start with this are refused as no replay.
  static constexpr const char* kRefusedPrefix = "bad";

  Sdk::HttpAnswer Answer(const Sdk::HttpRequest& request) {
    if (Now == Mood::Down) return {0, "", "connection refused"};
    if (Now == Mood::Busy) return refusal(503, "The server is busy; send it again later.");
    if (request.Method == "POST" && request.Path == "/v1/players") return makePlayer(request);
    if (request.Method == "POST" && request.Path == "/v1/runs") return takeRun(request);
    if (request.Method == "GET" && request.Path.rfind("/v1/boards/", 0) == 0) return board(request);
    return refusal(404, "There is no such path.");
  }

  int TimesStored(const std::string& run) const {
    auto found = Stored.find(run);
    return found == Stored.end() ? 0 : found->second;
  }

 private:
  static Sdk::HttpAnswer refusal(int status, const std::string& sentence) {
    return {status, nlohmann::json{{"error", sentence}}.dump(), ""};
  }

  Sdk::HttpAnswer makePlayer(const Sdk::HttpRequest& request) {
    const std::string name = nlohmann::json::parse(request.Body).value("name", "");
    if (TakenNames.count(name)) return refusal(409, "That name is taken.");
    TakenNames.insert(name);
    const std::string token = "token" + std::to_string(++PlayersMade);
    Tokens[token] = name;
    return {201, nlohmann::json{{"id", PlayersMade}, {"name", name}, {"token", token}}.dump(), ""};
  }

  Sdk::HttpAnswer takeRun(const Sdk::HttpRequest& request) {
    if (!Tokens.count(request.Token)) return refusal(401, "The token is not known.");
    if (request.Body.rfind(kRefusedPrefix, 0) == 0) return refusal(422, "The replay is damaged.");
    if (Stored.count(request.Body)) return refusal(409, "This run was sent before.");
    ++Stored[request.Body];
    if (Now == Mood::LosesAnswer) return {0, "", "the connection closed before the whole answer had come"};
    return {201, nlohmann::json{{"run", Stored.size()}, {"score", 10}}.dump(), ""};
  }

  Sdk::HttpAnswer board(const Sdk::HttpRequest& request) const {
    nlohmann::json top = nlohmann::json::array();
    int rank = 0;
    for (size_t i = 0; i < Stored.size(); ++i) top.push_back({{"rank", ++rank}, {"name", "P"}, {"score", 100 - rank}});
    nlohmann::json answer = {{"board", request.Path.substr(11)}, {"players", rank}, {"top", top}};
    if (!request.Token.empty()) answer["you"] = nullptr;
    return {200, answer.dump(), ""};
  }
};

}  // namespace TestSupport
