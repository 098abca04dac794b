#pragma once
// The game's score-server client over a FakeScoreServer, in a temporary data folder,
// started again at will as a game is: what is on disk stays, what is in memory goes.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/backend/reachability.h"
#include "stand_ins/online/score_server_client.h"
#include "stand_ins/online/scripted_http_client.h"
#include "support/fake_score_server.h"
#include "support/temp_dir.h"

namespace TestSupport {

inline constexpr int64_t kMay1st2024 = 1714521600;  // 2024-05-01 00:00 UTC

struct ScoreServerHarness {
  TempDir dir;
  Engine::SwitchedReachability net;
  FakeScoreServer server;
  std::vector<Sdk::HttpRequest> requests;  // every one any client sent, in order
  Sdk::ScriptedHttpClient* http = nullptr;
  std::unique_ptr<Sdk::ScoreServerClient> client;
  std::string chosenName;
  uint64_t seed = 7;

  ScoreServerHarness() {
    net.SetReachable(true);
    start();
  }
  void start(int ticksToAnswer = 1) {
    client.reset();
    auto scripted = std::make_unique<Sdk::ScriptedHttpClient>(
        [this](const Sdk::HttpRequest& request) {
          requests.push_back(request);
          return server.Answer(request);
        },
        ticksToAnswer);
    http = scripted.get();
    client = std::make_unique<Sdk::ScoreServerClient>(
        Sdk::ScoreServerOptions{"http://scores.test", chosenName, dir / "online", seed, [] { return kMay1st2024; }},
        std::move(scripted));
    client->UseReachability(&net);
  }
  void run(double seconds, double step = 1.0 / 60) {
    for (int i = 0, n = static_cast<int>(std::lround(seconds / step)); i < n; ++i) client->Tick(step);
  }
  int posts(const std::string& path) const {
    int n = 0;
    for (const Sdk::HttpRequest& r : requests) n += r.Method == "POST" && r.Path == path;
    return n;
  }
};

}  // namespace TestSupport
