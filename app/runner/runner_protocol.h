#pragma once
// The headless runner's protocol: one JSON object per line in, one per line
// out. Every command of the protocol is handled here and nowhere else.
#include <functional>
#include <iosfwd>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/backend/platform_event.h"

namespace App {

class GameApp;
class SessionRecorder;

class RunnerSession {
 public:
  // Where pointer requests go: the backend's input for the next frame.
  using EventSink = std::function<void(Engine::PlatformEvent)>;
  // Without a sink, pointer requests go to the headless backend (and fail
  // on another).
  explicit RunnerSession(GameApp& app, EventSink sink = {}) : _app(app), _sink(std::move(sink)) {}
  // The answer to one request line; sets `quit` on {"cmd":"quit"}.
  nlohmann::json Handle(const std::string& line, bool& quit);
  // The recording of this session from its first frame, which "record"
  // writes; without one, "record" fails.
  void KeepRecording(const SessionRecorder* recorder) { _recorder = recorder; }
  // The first request that changed the game from outside its input (after
  // which no recording of the session plays back), or empty.
  const std::string& OutsideRequestUsed() const { return _outsideUsed; }

 private:
  nlohmann::json handle(const std::string& line, bool& quit);
  nlohmann::json frames(const nlohmann::json& request);
  nlohmann::json pointer(const std::string& kind, const nlohmann::json& request);
  nlohmann::json click(const nlohmann::json& request);
  nlohmann::json application(const std::string& kind, const nlohmann::json& request);
  nlohmann::json key(const nlohmann::json& request);
  nlohmann::json screenshot(const nlohmann::json& request);
  nlohmann::json state();
  // The ids played since the previous state, music as "music:<id>".
  nlohmann::json sounds();
  nlohmann::json setNext(const nlohmann::json& request);
  nlohmann::json setBoard(const nlohmann::json& request);

  void watchDeadZone();
  // False when the run's backend takes no events from here.
  bool push(Engine::PlatformEvent event);

  GameApp& _app;
  EventSink _sink;
  // Reports of the dead zone in the current scene, so that a client can see
  // a run reach the dead line.
  int _deadReports = 0;
  const void* _watchedZone = nullptr;
  const SessionRecorder* _recorder = nullptr;
  std::string _command;      // of the request being handled
  std::string _outsideUsed;  // the first request that changed the game from outside its input
};

// Reads requests until end of input or quit, then delivers the application's
// quit; returns the process exit status. `recorder`: the session's recording
// from its first frame, for "record".
// `outsideUsed`, when given, hears the first request that changed the game
// from outside its input (none: empty).
int RunHeadless(GameApp& app, std::istream& in, std::ostream& out, const SessionRecorder* recorder = nullptr,
                std::string* outsideUsed = nullptr);

}  // namespace App
