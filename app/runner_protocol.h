#pragma once
// The headless runner's protocol: one JSON object per line in, one per line
// out. Every command of the protocol is handled here and nowhere else.
#include <iosfwd>
#include <string>

#include <nlohmann/json.hpp>

namespace App {

class GameApp;

class RunnerSession {
 public:
  explicit RunnerSession(GameApp& app) : _app(app) {}
  // The answer to one request line; sets `quit` on {"cmd":"quit"}.
  nlohmann::json Handle(const std::string& line, bool& quit);

 private:
  nlohmann::json handle(const std::string& line, bool& quit);
  nlohmann::json frames(const nlohmann::json& request);
  nlohmann::json pointer(const std::string& kind, const nlohmann::json& request);
  nlohmann::json click(const nlohmann::json& request);
  nlohmann::json application(const std::string& kind, const nlohmann::json& request);
  nlohmann::json state();
  nlohmann::json setNext(const nlohmann::json& request);
  nlohmann::json setBoard(const nlohmann::json& request);

  void watchDeadZone();

  GameApp& _app;
  // Reports of the dead zone in the current scene, so that a client can see
  // a run reach the dead line.
  int _deadReports = 0;
  const void* _watchedZone = nullptr;
};

// Reads requests until end of input or quit, then delivers the application's
// quit; returns the process exit status.
int RunHeadless(GameApp& app, std::istream& in, std::ostream& out);

}  // namespace App
