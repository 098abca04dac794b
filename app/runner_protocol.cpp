/*
 * Reads one JSON request per line, applies it to the game and writes one JSON line back.
 * RunHeadless feeds the lines to a RunnerSession, whose Handle wraps the dispatch in handle with
 * the two checks for a game that has quit. Handlers check their input before they change the game,
 * and answer a bad request with ok false and a sentence. Pointer requests run no frames
 * themselves, so a client sends frames after them; click runs two of its own. Between requests the
 * session keeps just the dead zone it watches and the count of its reports.
 */
#include "app/runner_protocol.h"

#include <cmath>
#include <istream>
#include <ostream>

#include "app/game_app.h"
#include "app/runner_cloud.h"
#include "app/runner_front.h"
#include "engine/backends/headless/headless_backend.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/ui/ui_dispatcher.h"
#include "engine/ui/ui_rect.h"
#include "game/gameplay/cell.h"
#include "game/gameplay/dead_zone.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/grid.h"
#include "game/gameplay/number.h"
#include "game/gameplay/score.h"
#include "game/services/profile_json.h"

namespace App {
namespace {
using nlohmann::json;

// The largest frames request; a day of play at 60 frames a second.
constexpr long long kMaxFrames = 60LL * 60 * 60 * 24;

constexpr const char* kNeedsHeadless = "Pointer requests need the headless backend (start with --headless).";

json Ok() { return json{{"ok", true}}; }
json Fail(const std::string& sentence) { return json{{"ok", false}, {"error", sentence}}; }

// On false, error holds a sentence ready for Fail and out must not be used. Integers are read as
// doubles too, so callers that need a whole number compare the value with its floor.
bool ReadNumber(const json& request, const char* key, double& out, std::string& error) {
  auto it = request.find(key);
  if (it == request.end() || !it->is_number()) {
    error = std::string("The request needs a number \"") + key + "\".";
    return false;
  }
  out = it->get<double>();
  if (!std::isfinite(out)) {
    error = std::string("\"") + key + "\" must be a finite number.";
    return false;
  }
  return true;
}

// A power of two has a single bit set, so v & (v - 1) leaves nothing: 8 & 7 is 0, while 12 & 11 is
// 8. The range test keeps out 0 and 1, and its upper end of 2^30 still fits the 32-bit numbers of
// the board.
bool IsBoardValue(long long v) { return v >= 2 && v <= (1LL << 30) && (v & (v - 1)) == 0; }

// Null in a scene without a game controller, so each caller tests the result before using it.
Gameplay::GameController* Controller(Engine::World& w) { return w.FindObjectOfType<Gameplay::GameController>(); }
}  // namespace

// Runs at the start of each request, because a scene change can bring a new zone. A zone is
// subscribed to once, when its address differs from the watched one, and the count then restarts
// at 0. While there is no zone the old count stays.
void RunnerSession::watchDeadZone() {
  Gameplay::GameController* gc = Controller(_app.World());
  Gameplay::DeadZone* zone = gc ? gc->DeadZone.Get() : nullptr;
  if (!zone || zone == _watchedZone) return;
  _watchedZone = zone;
  _deadReports = 0;
  zone->OnDead.Add([this](Gameplay::Cell*) { ++_deadReports; });
}

json RunnerSession::Handle(const std::string& line, bool& quit) {
  // Comes before the line is even parsed, so after the game has quit no command reaches a handler,
  // whatever the line holds.
  if (std::optional<json> refused = RefuseAfterQuit(_app)) return *refused;
  json answer = handle(line, quit);
  NoteQuit(_app, answer);
  return answer;
}

json RunnerSession::handle(const std::string& line, bool& quit) {
  watchDeadZone();
  // The false turns exceptions off: malformed text gives a discarded value, which the next test
  // turns into an error answer instead of ending the session.
  json request = json::parse(line, nullptr, false);
  if (request.is_discarded() || !request.is_object()) return Fail("The line is not a JSON object.");
  auto cmd = request.find("cmd");
  if (cmd == request.end() || !cmd->is_string()) return Fail("The request has no \"cmd\" string.");
  const std::string name = *cmd;
  if (name == "frames") return frames(request);
  if (name == "press" || name == "move" || name == "release") return pointer(name, request);
  if (name == "click") return click(request);
  if (name == "app-pause" || name == "app-focus") return application(name, request);
  if (name == "network") return HandleNetworkRequest(_app, request);
  if (name == "state") return state();
  if (name == "set-next") return setNext(request);
  if (name == "set-board") return setBoard(request);
  if (name == "profile") {
    if (!_app.Profile()) return Fail("The profile is not loaded yet: run a few frames first.");
    // The profile comes as JSON text; parsing it again nests it as an object in the answer rather
    // than as one long escaped string.
    return json{{"ok", true}, {"profile", json::parse(Vesk::ProfileToJson(_app.Profile()->Current()))}};
  }
  if (name == "quit") {
    quit = true;
    return Ok();
  }
  // Asked last, since it returns nothing for a name it does not know, and only then is the command
  // reported as unknown.
  if (std::optional<json> answer = HandleFrontRequest(_app, name, request)) return *answer;
  return Fail("Unknown command \"" + name + "\".");
}

json RunnerSession::frames(const json& request) {
  double n = 0;
  std::string error;
  if (!ReadNumber(request, "n", n, error)) return Fail(error);
  // The upper limit, 5184000, also keeps the cast to int in range. Zero is accepted and simply
  // reports the present frame number.
  if (n < 0 || n != std::floor(n) || n > kMaxFrames)
    return Fail("\"n\" must be a whole number from 0 to " + std::to_string(kMaxFrames) + ".");
  _app.RunFrames(static_cast<int>(n));
  return json{{"ok", true}, {"frame", _app.FramesSinceStart()}};
}

// Flips y before pushing: on a screen 1920 high, y 100 from the top becomes 1820 from the bottom.
// The three kinds share pointer id 0, so a press, its moves and its release belong to one pointer.
json RunnerSession::pointer(const std::string& kind, const json& request) {
  double x = 0, y = 0;
  std::string error;
  if (!ReadNumber(request, "x", x, error) || !ReadNumber(request, "y", y, error)) return Fail(error);
  // The protocol speaks screen pixels from the top left; the engine counts from the bottom left.
  Engine::Vector2 p{static_cast<float>(x), static_cast<float>(_app.World().ScreenSize().y - y)};
  Engine::HeadlessBackend* backend = _app.Headless();
  if (!backend) return Fail(kNeedsHeadless);
  if (kind == "press")
    backend->Push(Engine::PlatformEvent::PointerDown(0, p));
  else if (kind == "move")
    backend->Push(Engine::PlatformEvent::PointerMove(0, p));
  else
    backend->Push(Engine::PlatformEvent::PointerUp(0, p));
  return Ok();
}

// Goes straight to the loop rather than through the headless backend, so unlike pointer it works
// without one.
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

// Takes the first interface rectangle with the given name and presses and releases at its centre.
// The frame between the two lets the game see the press before the release, and the last one lets
// it act on the release before the answer goes out.
json RunnerSession::click(const json& request) {
  auto it = request.find("name");
  if (it == request.end() || !it->is_string()) return Fail("The request needs a string \"name\".");
  const std::string target = *it;
  Engine::World& w = _app.World();
  for (Engine::UIRect* rect : w.FindObjectsOfType<Engine::UIRect>()) {
    if (rect->Name() != target) continue;
    Engine::HeadlessBackend* backend = _app.Headless();
    if (!backend) return Fail(kNeedsHeadless);
    // Taken once, before the first frame runs: that frame may move or remove the element, and rect
    // is not used after it. The point is already in the engine's coordinates, so y is not flipped
    // as in pointer.
    Engine::Vector2 centre = rect->GetScreenRect().Center();
    backend->Push(Engine::PlatformEvent::PointerDown(0, centre));
    _app.RunFrames(1);
    backend->Push(Engine::PlatformEvent::PointerUp(0, centre));
    _app.RunFrames(1);
    return Ok();
  }
  return Fail("There is no active interface element named \"" + target + "\".");
}

// The answer grows in stages: scene, cloud and front fields come first, the run's fields need a
// game controller, and board needs a grid and a camera as well. A client must therefore test for
// board before reading it.
json RunnerSession::state() {
  Engine::World& w = _app.World();
  json out{{"ok", true}, {"scene", w.ActiveSceneName()}, {"timeScale", w.Time().TimeScale()}};
  AddCloudState(_app, out);
  AddFrontState(_app, out);
  Gameplay::GameController* gc = Controller(w);
  if (!gc) return out;
  const auto& stack = gc->State().Stack();
  json states = json::array();
  for (auto s : stack) states.push_back(Gameplay::ToString(s));
  out["state"] = Gameplay::ToString(gc->State().Current());
  out["stack"] = states;
  out["current"] = gc->CurrentNumber();
  out["score"] = gc->Score ? gc->Score->CurrentScore() : 0;
  out["deadZoneReports"] = _deadReports;

  Gameplay::Grid* grid = gc->Grid.Get();
  Engine::Camera* cam = w.MainCamera();
  if (!grid || !cam) return out;
  int screenH = w.ScreenSize().y;
  json columns = json::array();
  Engine::GameObject* numbers = grid->NumberCellsRoot.Get();
  for (int c = 0; c < grid->Size().x; ++c) {
    // Cell positions are local to the root of the number cells, so they pass through its transform
    // to the world and then to the screen. Without that root the local position serves as the
    // world position.
    Engine::Vector2 local = grid->GetCellPosition(0, c);
    Engine::Vector3 world =
        numbers ? numbers->transform().TransformPoint({local.x, local.y, 0}) : Engine::Vector3(local);
    columns.push_back(cam->WorldToScreenPoint(world).x);
  }
  // The height to aim at is the mask's centre, or the grid's own position without a mask. It is
  // sent measured from the top, so a client can pass it back as y in a press.
  Engine::Vector3 centre = grid->Mask ? grid->Mask->transform().Position() : grid->transform().Position();
  json cells = json::array();
  for (Gameplay::Cell* cell : grid->Cells()) {
    // A cell that is not a number is still listed, with value 0.
    auto* number = dynamic_cast<Gameplay::Number*>(cell);
    cells.push_back({{"x", cell->Index().x},
                     {"y", cell->Index().y},
                     {"value", number ? number->Value() : 0},
                     {"state", Gameplay::ToString(cell->CellState())}});
  }
  out["board"] = {{"columns", grid->Size().x},
                  {"rows", grid->Size().y},
                  {"rootLocalY", grid->Root ? grid->Root->transform().LocalPosition().y : 0.0f},
                  {"columnScreenX", columns},
                  {"shootScreenY", static_cast<float>(screenH) - cam->WorldToScreenPoint(centre).y},
                  {"cells", cells}};
  return out;
}

json RunnerSession::setNext(const json& request) {
  double v = 0;
  std::string error;
  if (!ReadNumber(request, "value", v, error)) return Fail(error);
  // The floor test comes first, so that 2.5 is refused rather than cut to 2 and accepted.
  if (v != std::floor(v) || !IsBoardValue(static_cast<long long>(v)))
    return Fail("\"value\" must be a power of two from 2 to 1073741824.");
  Gameplay::GameController* gc = Controller(_app.World());
  if (!gc) return Fail("There is no game running in this scene.");
  gc->SetCurrentNumber(static_cast<int>(v));
  return Ok();
}

// Checks the whole request before changing anything, so a bad entry leaves the old board as it
// was. An empty array is valid and loads no numbers.
json RunnerSession::setBoard(const json& request) {
  Gameplay::GameController* gc = Controller(_app.World());
  if (!gc || !gc->Grid) return Fail("There is no game running in this scene.");
  auto cells = request.find("cells");
  if (cells == request.end() || !cells->is_array()) return Fail("The request needs an array \"cells\".");
  Gameplay::Grid& grid = *gc->Grid;
  std::vector<Data::NumberData> numbers;
  // One flag per slot, row after row, to catch two entries for the same place.
  std::vector<bool> taken(static_cast<size_t>(grid.Size().x * grid.Size().y), false);
  for (size_t i = 0; i < cells->size(); ++i) {
    const json& c = (*cells)[i];
    std::string where = "cells[" + std::to_string(i) + "]";
    if (!c.is_object()) return Fail(where + " must be an object.");
    double x = 0, y = 0, value = 0;
    std::string error;
    if (!ReadNumber(c, "x", x, error) || !ReadNumber(c, "y", y, error) || !ReadNumber(c, "value", value, error))
      return Fail(where + ": " + error);
    if (x != std::floor(x) || y != std::floor(y) || x < 0 || y < 0 || x >= grid.Size().x || y >= grid.Size().y)
      return Fail(where + " lies outside the board of " + std::to_string(grid.Size().x) + " columns and " +
                  std::to_string(grid.Size().y) + " rows.");
    if (value != std::floor(value) || !IsBoardValue(static_cast<long long>(value)))
      return Fail(where + ": \"value\" must be a power of two from 2 to 1073741824.");
    // With 5 columns, x 2 and y 3 give slot 3 * 5 + 2 = 17. The bounds test above must come first,
    // or the index could fall outside taken.
    size_t slot = static_cast<size_t>(y) * static_cast<size_t>(grid.Size().x) + static_cast<size_t>(x);
    if (taken[slot]) return Fail(where + " names a slot already filled.");
    taken[slot] = true;
    numbers.push_back({static_cast<int32_t>(value), static_cast<int32_t>(x), static_cast<int32_t>(y)});
  }
  // Read before the reset, so the root's present position is what a request without rootLocalY
  // keeps. Only y can be replaced.
  Engine::Vector3 root = grid.Root ? grid.Root->transform().LocalPosition() : Engine::Vector3{};
  auto rootY = request.find("rootLocalY");
  if (rootY != request.end()) {
    if (!rootY->is_number() || !std::isfinite(rootY->get<double>()))
      return Fail("\"rootLocalY\" must be a finite number.");
    root.y = rootY->get<float>();
  }
  // Carried across DoReset so that the grid ends as enabled or disabled as it was before the
  // request.
  bool enabled = grid.IsEnabled();
  grid.DoReset();
  grid.SetEnable(enabled);
  grid.Load(numbers, {root.x, root.y});
  // Whatever turn was resolving is gone with its numbers.
  gc->State().ReplaceUnderPauses(Gameplay::GameState::State::BLOCKED, Gameplay::GameState::State::PLAYING);
  return Ok();
}

int RunHeadless(GameApp& app, std::istream& in, std::ostream& out) {
  RunnerSession session(app);
  std::string line;
  bool quit = false;
  while (!quit && std::getline(in, line)) {
    // A blank line gets no answer, so a client counting answers must not count it. The carriage
    // return in the set covers lines with Windows endings.
    if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
    out << session.Handle(line, quit).dump() << "\n";
    // A client on a pipe waits for this answer before its next request; left in the buffer, it
    // would stall both sides.
    out.flush();
  }
  // The end of the session, by request or end of input, is the application's quit.
  app.Loop().Deliver(Engine::PlatformEvent::Quit());
  return 0;
}

}  // namespace App
