#pragma once
// upshot-server started for a test on a free loopback port, stopped (and its
// log kept for the test to read) when the object goes.
#include <httplib.h>

#include <chrono>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/child_process.h"
#include "support/temp_dir.h"

namespace ServerTests {

class RunningServer {
 public:
  // `db`: an SQLite file or a postgresql:// address; `extra`: more options.
  RunningServer(const std::string& db, std::vector<std::string> extra = {}) {
    std::vector<std::string> argv = {UPSHOT_SERVER_BINARY, "--db", db, "--listen", "127.0.0.1:0"};
#ifdef UPSHOT_SANITIZED
    // The sanitizers reserve more address space than a worker's cap allows.
    argv.insert(argv.end(), {"--worker-memory-mb", "0"});
#endif
    argv.insert(argv.end(), extra.begin(), extra.end());
    _process = std::make_unique<TestSupport::ChildProcess>(argv, std::map<std::string, std::string>{},
                                                           _scratch / "server.log");
    const std::optional<std::string> line = _process->ReadLine(std::chrono::seconds(30));
    const std::size_t colon = line ? line->find("127.0.0.1:") : std::string::npos;
    if (colon != std::string::npos) _port = std::stoi(line->substr(colon + 10));
  }

  int Port() const { return _port; }
  std::unique_ptr<httplib::Client> Client() const {
    auto client = std::make_unique<httplib::Client>("127.0.0.1", _port);
    client->set_read_timeout(60, 0);
    return client;
  }
  std::string Log() const { return TestSupport::ReadText(_scratch / "server.log"); }
  // The log once it holds `text` (a request is logged just after its answer
  // is sent), or as it is after a few seconds.
  std::string LogOnceItHas(const std::string& text) const {
    for (int i = 0; i < 500 && Log().find(text) == std::string::npos; ++i) usleep(10'000);
    return Log();
  }

 private:
  TestSupport::TempDir _scratch;
  std::unique_ptr<TestSupport::ChildProcess> _process;
  int _port = 0;
};

// What an answer said: its status and its JSON (null when it was none).
struct Answer {
  int status = 0;
  nlohmann::json body;
  std::string raw;
  std::string retryAfter;
};

inline Answer Read(const httplib::Result& result) {
  Answer a;
  if (!result) return a;
  a.status = result->status;
  a.raw = result->body;
  a.body = nlohmann::json::parse(result->body, nullptr, false);
  if (a.body.is_discarded()) a.body = nullptr;
  a.retryAfter = result->get_header_value("Retry-After");
  return a;
}

inline httplib::Headers Bearer(const std::string& token) { return {{"Authorization", "Bearer " + token}}; }

// A new player's token.
inline std::string MakePlayer(httplib::Client& client, const std::string& name) {
  const Answer a = Read(client.Post("/v1/players", nlohmann::json{{"name", name}}.dump(), "application/json"));
  EXPECT_EQ(a.status, 201) << a.raw;
  return a.body.is_object() ? a.body.value("token", std::string()) : std::string();
}

inline Answer SubmitRun(httplib::Client& client, const std::string& token, const std::string& replay) {
  return Read(client.Post("/v1/runs", Bearer(token), replay, "application/octet-stream"));
}

}  // namespace ServerTests
