#include "app/runner/runner_protocol.h"

#include <cmath>
#include <istream>
#include <ostream>

#include "app/game_app.h"
#include "app/runner/runner_cloud.h"
#include "app/runner/runner_front.h"
#include "app/runner/runner_record.h"
#include "app/runner/runner_run.h"
#include "engine/backends/headless/headless_backend.h"
#include "engine/core/result.h"
#include "engine/core/world.h"
#include "engine/render/png.h"
#include "engine/ui/ui_dispatcher.h"
#include "engine/ui/ui_rect.h"
#include "game/gameplay/cell.h"
#include "game/gameplay/dead_zone.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/grid.h"
#include "game/gameplay/number.h"
#include "game/gameplay/score.h"
#include "game/services/profile_json.h"
#include "stand_ins/support/json_text.h"

namespace App {
namespace {
using nlohmann::json;

// A request is a line of a few hundred bytes; a board of every slot is a few kilobytes.
constexpr size_t kMaxRequestBytes = 1 << 20;

// The largest frames request; a day of play at 60 frames a second.
constexpr long long kMaxFrames = 60LL * 60 * 60 * 24;

constexpr const char* kNeedsHeadless = "Input requests need the headless backend (start with --headless).";

json Ok() { return json{{"ok", true}}; }
json Fail(const std::string& sentence) { return json{{"ok", false}, {"error", sentence}}; }

// Text from the request as an error sentence quotes it: in double quotes, with control
// characters escaped, so an answer is always one printable line.
std::string Quoted(const std::string& text) { return json(text).dump(-1, ' ', false, json::error_handler_t::replace); }

// The same without the quotes, for a sentence that names a path of the request.
std::string Escaped(const std::string& text) {
  const std::string quoted = Quoted(text);
  return quoted.substr(1, quoted.size() - 2);
}

// The largest magnitude a coordinate may have: what a float holds, with room to spare.
constexpr double kMaxCoordinate = 1e30;

Engine::Result<double> ReadNumber(const json& request, const char* key) {
  auto it = request.find(key);
  if (it == request.end() || !it->is_number())
    return Engine::Result<double>::Failure(std::string("The request needs a number \"") + key + "\".");
  const double number = it->get<double>();
  if (!std::isfinite(number))
    return Engine::Result<double>::Failure(std::string("\"") + key + "\" must be a finite number.");
  return number;
}

// ReadNumber, and within a float's range, so that it may be made one.
Engine::Result<double> ReadCoordinate(const json& request, const char* key) {
  Engine::Result<double> number = ReadNumber(request, key);
  if (!number || std::fabs(number.Value()) <= kMaxCoordinate) return number;
  return Engine::Result<double>::Failure(std::string("\"") + key + "\" must lie between -1e30 and 1e30.");
}

// Checked as a double: the range comes before any cast to an integer.
bool IsBoardValue(double v) {
  if (!(v >= 2 && v <= static_cast<double>(1LL << 30)) || v != std::floor(v)) return false;
  const long long whole = static_cast<long long>(v);
  return (whole & (whole - 1)) == 0;
}

Gameplay::GameController* Controller(Engine::World& w) { return w.FindObjectOfType<Gameplay::GameController>(); }
}  // namespace

void RunnerSession::watchDeadZone() {
  Gameplay::GameController* gc = Controller(_app.World());
  Gameplay::DeadZone* zone = gc ? gc->DeadZone.Get() : nullptr;
  if (!zone || zone == _watchedZone) return;
  _watchedZone = zone;
  _deadReports = 0;
  zone->OnDead.Add([this](Gameplay::Cell*) { ++_deadReports; });
}

bool RunnerSession::push(Engine::PlatformEvent event) {
  if (_sink) {
    _sink(std::move(event));
    return true;
  }
  return _app.PushInput(event);
}

json RunnerSession::Handle(const std::string& line, bool& quit) {
  if (std::optional<json> refused = RefuseAfterQuit(_app)) return *refused;
  _command.clear();
  json answer = handle(line, quit);
  if (_outsideUsed.empty() && answer["ok"] == true && ChangesGameFromOutside(_command)) _outsideUsed = _command;
  NoteQuit(_app, answer);
  return answer;
}

json RunnerSession::handle(const std::string& line, bool& quit) {
  watchDeadZone();
  if (const Engine::Status bounded = Sdk::CheckJsonBounds(line, kMaxRequestBytes); !bounded)
    return Fail("The line " + bounded.Error() + ".");
  json request = json::parse(line, nullptr, false);
  if (request.is_discarded() || !request.is_object()) return Fail("The line is not a JSON object.");
  auto cmd = request.find("cmd");
  if (cmd == request.end() || !cmd->is_string()) return Fail("The request has no \"cmd\" string.");
  const std::string name = *cmd;
  _command = name;
  if (name == "frames") return frames(request);
  if (name == "press" || name == "move" || name == "release") return pointer(name, request);
  if (name == "click") return click(request);
  if (name == "key") return key(request);
  if (name == "screenshot") return screenshot(request);
  if (name == "app-pause" || name == "app-focus") return application(name, request);
  if (name == "network") return HandleNetworkRequest(_app, request);
  if (name == "state") return state();
  if (name == "record") return HandleRecordRequest(_recorder, _outsideUsed, request);
  if (name == "set-next") return setNext(request);
  if (name == "set-board") return setBoard(request);
  if (name == "profile") {
    if (!_app.Profile()) return Fail("The profile is not loaded yet: run a few frames first.");
    return json{{"ok", true}, {"profile", json::parse(Vesk::ProfileToJson(_app.Profile()->Current()))}};
  }
  if (auto answer = HandleRunRequest(_app, name, request)) return *answer;
  if (name == "quit") {
    quit = true;
    return Ok();
  }
  return Fail("Unknown command " + Quoted(name) + ".");
}

json RunnerSession::frames(const json& request) {
  const Engine::Result<double> asked = ReadNumber(request, "n");
  if (!asked) return Fail(asked.Error());
  const double n = asked.Value();
  if (n < 0 || n != std::floor(n) || n > kMaxFrames)
    return Fail("\"n\" must be a whole number from 0 to " + std::to_string(kMaxFrames) + ".");
  _app.RunFrames(static_cast<int>(n));
  return json{{"ok", true}, {"frame", _app.FramesSinceStart()}};
}

json RunnerSession::pointer(const std::string& kind, const json& request) {
  const Engine::Result<double> atX = ReadCoordinate(request, "x");
  if (!atX) return Fail(atX.Error());
  const Engine::Result<double> atY = ReadCoordinate(request, "y");
  if (!atY) return Fail(atY.Error());
  const double x = atX.Value(), y = atY.Value();
  // The protocol speaks screen pixels from the top left; the engine counts from the bottom left.
  Engine::Vector2 p{static_cast<float>(x), static_cast<float>(_app.World().ScreenSize().y - y)};
  Engine::PlatformEvent event = kind == "press"  ? Engine::PlatformEvent::PointerDown(0, p)
                                : kind == "move" ? Engine::PlatformEvent::PointerMove(0, p)
                                                 : Engine::PlatformEvent::PointerUp(0, p);
  if (!push(event)) return Fail(kNeedsHeadless);
  return Ok();
}

json RunnerSession::application(const std::string& kind, const json& request) {
  const char* key = kind == "app-pause" ? "paused" : "focused";
  auto it = request.find(key);
  if (it == request.end() || !it->is_boolean())
    return Fail(std::string("The request needs true or false as \"") + key + "\".");
  bool on = *it;
  // Between frames, where the system's own notifications arrive.
  _app.Loop().Deliver(kind == "app-pause" ? Engine::PlatformEvent::Pause(on) : Engine::PlatformEvent::Focus(on));
  return Ok();
}

json RunnerSession::click(const json& request) {
  auto it = request.find("name");
  if (it == request.end() || !it->is_string()) return Fail("The request needs a string \"name\".");
  const std::string target = *it;
  if (Engine::UIRect* rect = FindClickTarget(_app.World(), target)) {
    Engine::Vector2 centre = rect->GetScreenRect().Center();
    if (!push(Engine::PlatformEvent::PointerDown(0, centre))) return Fail(kNeedsHeadless);
    _app.RunFrames(1);
    push(Engine::PlatformEvent::PointerUp(0, centre));
    _app.RunFrames(1);
    return Ok();
  }
  return Fail("There is no active interface element named " + Quoted(target) + ".");
}

json RunnerSession::key(const json& request) {
  static const std::pair<const char*, Engine::Key> kKeys[] = {{"Left", Engine::Key::Left},
                                                              {"Right", Engine::Key::Right},
                                                              {"Space", Engine::Key::Space},
                                                              {"Enter", Engine::Key::Enter},
                                                              {"Escape", Engine::Key::Escape}};
  auto it = request.find("name");
  if (it == request.end() || !it->is_string())
    return Fail("The request needs a key \"name\": Left, Right, Space, Enter or Escape.");
  for (const auto& [name, key] : kKeys) {
    if (*it != name) continue;
    // Down for the next frame, up before the one after it.
    if (!push(Engine::PlatformEvent::KeyDown(key))) return Fail(kNeedsHeadless);
    _app.RunFrames(1);
    push(Engine::PlatformEvent::KeyUp(key));
    return Ok();
  }
  return Fail("There is no key " + Quoted(it->get<std::string>()) + ": use Left, Right, Space, Enter or Escape.");
}

json RunnerSession::screenshot(const json& request) {
  auto it = request.find("path");
  if (it == request.end() || !it->is_string() || it->get<std::string>().empty())
    return Fail("The request needs a file name \"path\".");
  const Engine::Bitmap* frame = _app.ScreenPixels();
  if (!frame) return Fail("There is no frame to write yet: run a frame first.");
  if (const Engine::Status written = Engine::WritePng(*frame, *it); !written) return Fail(Escaped(written.Error()));
  return json{{"ok", true}, {"width", frame->width}, {"height", frame->height}};
}

json RunnerSession::setNext(const json& request) {
  const Engine::Result<double> given = ReadNumber(request, "value");
  if (!given) return Fail(given.Error());
  const double v = given.Value();
  if (!IsBoardValue(v)) return Fail("\"value\" must be a power of two from 2 to 1073741824.");
  Gameplay::GameController* gc = Controller(_app.World());
  if (!gc) return Fail("There is no game running in this scene.");
  gc->SetCurrentNumber(static_cast<int>(v));
  return Ok();
}

json RunnerSession::setBoard(const json& request) {
  Gameplay::GameController* gc = Controller(_app.World());
  if (!gc || !gc->Grid) return Fail("There is no game running in this scene.");
  auto cells = request.find("cells");
  if (cells == request.end() || !cells->is_array()) return Fail("The request needs an array \"cells\".");
  Gameplay::Grid& grid = *gc->Grid;
  std::vector<Data::NumberData> numbers;
  std::vector<bool> taken(static_cast<size_t>(grid.Size().x * grid.Size().y), false);
  for (size_t i = 0; i < cells->size(); ++i) {
    const json& c = (*cells)[i];
    std::string where = "cells[" + std::to_string(i) + "]";
    if (!c.is_object()) return Fail(where + " must be an object.");
    double read[3] = {};
    const char* const keys[] = {"x", "y", "value"};
    for (int k = 0; k < 3; ++k) {
      const Engine::Result<double> number = ReadNumber(c, keys[k]);
      if (!number) return Fail(where + ": " + number.Error());
      read[k] = number.Value();
    }
    const double x = read[0], y = read[1], value = read[2];
    if (x != std::floor(x) || y != std::floor(y) || x < 0 || y < 0 || x >= grid.Size().x || y >= grid.Size().y)
      return Fail(where + " lies outside the board of " + std::to_string(grid.Size().x) + " columns and " +
                  std::to_string(grid.Size().y) + " rows.");
    if (!IsBoardValue(value)) return Fail(where + ": \"value\" must be a power of two from 2 to 1073741824.");
    size_t slot = static_cast<size_t>(y) * static_cast<size_t>(grid.Size().x) + static_cast<size_t>(x);
    if (taken[slot]) return Fail(where + " names a slot already filled.");
    taken[slot] = true;
    numbers.push_back({static_cast<int32_t>(value), static_cast<int32_t>(x), static_cast<int32_t>(y)});
  }
  Engine::Vector3 root = grid.Root ? grid.Root->transform().LocalPosition() : Engine::Vector3{};
  auto rootY = request.find("rootLocalY");
  if (rootY != request.end()) {
    if (!rootY->is_number() || !std::isfinite(rootY->get<double>()))
      return Fail("\"rootLocalY\" must be a finite number.");
    if (std::fabs(rootY->get<double>()) > kMaxCoordinate)
      return Fail("\"rootLocalY\" must lie between -1e30 and 1e30.");
    root.y = static_cast<float>(rootY->get<double>());
  }
  bool enabled = grid.IsEnabled();
  grid.DoReset();
  grid.SetEnable(enabled);
  grid.Load(numbers, {root.x, root.y});
  // Whatever turn was resolving is gone with its numbers.
  gc->State().ReplaceUnderPauses(Gameplay::GameState::State::BLOCKED, Gameplay::GameState::State::PLAYING);
  return Ok();
}

int RunHeadless(GameApp& app, std::istream& in, std::ostream& out, const SessionRecorder* recorder,
                std::string* outsideUsed) {
  RunnerSession session(app);
  session.KeepRecording(recorder);
  std::string line;
  bool quit = false;
  while (!quit && std::getline(in, line)) {
    // Every line is answered, a blank one too, so that answers and requests pair up.
    const bool blank = line.find_first_not_of(" \t\r") == std::string::npos;
    const json answer = blank ? Fail("The line is empty: each line is one JSON request.") : session.Handle(line, quit);
    out << answer.dump() << "\n";
    out.flush();
    if (outsideUsed) *outsideUsed = session.OutsideRequestUsed();
  }
  // The end of the session, by request or end of input, is the application's quit.
  app.Loop().Deliver(Engine::PlatformEvent::Quit());
  return 0;
}

}  // namespace App
