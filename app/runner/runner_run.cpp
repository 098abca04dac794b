#include "app/runner/runner_run.h"

#include <cmath>
#include <vector>

#include "app/game_app.h"
#include "engine/backends/headless/headless_backend.h"
#include "engine/core/world.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_dispatcher.h"
#include "engine/ui/ui_rect.h"
#include "game/framework/scene_manager.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/grid.h"
#include "game/screens/popups/game_over.h"
#include "game/services/c.h"
#include "stand_ins/stand_ins.h"

namespace App {
namespace {
using nlohmann::json;

json Fail(const std::string& sentence) { return json{{"ok", false}, {"error", sentence}}; }

// A popup's instance is named after its template with "(Clone)" behind.
bool NamedAs(const Engine::GameObject& o, const std::string& name) {
  const std::string& own = o.Name();
  return own == name || own == name + "(Clone)";
}

// Cuts at every slash: "Pause/HomeBtn" gives {"Pause", "HomeBtn"}. The piece after the last slash
// is added even when empty, so the result has at least one part, which parts.back() and
// parts.size() - 1 depend on.
std::vector<std::string> SplitPath(const std::string& path) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (size_t slash; (slash = path.find('/', start)) != std::string::npos; start = slash + 1)
    parts.push_back(path.substr(start, slash - start));
  parts.push_back(path.substr(start));
  return parts;
}

// Whether the ancestors of `o` include, outermost first, objects named as
// `parts` (all but the last, which names `o` itself).
bool UnderPath(const Engine::GameObject& o, const std::vector<std::string>& parts) {
  // Counts the ancestor names still to be found, innermost first. Objects in between may have
  // other names: "Pause/HomeBtn" also matches Pause(Clone) > Panel > HomeBtn. A single part leaves
  // nothing to find and matches anywhere.
  size_t want = parts.size() - 1;
  for (const Engine::GameObject* p = o.Parent(); p && want > 0; p = p->Parent())
    if (NamedAs(*p, parts[want - 1])) --want;
  return want == 0;
}

// An object counts as within itself, because the walk starts at `o` and not at its parent.
bool Within(const Engine::GameObject* o, const Engine::GameObject& root) {
  for (; o; o = o->Parent())
    if (o == &root) return true;
  return false;
}

json AdState(Sdk::StandIns& standIns) {
  Sdk::AdShowing showing = standIns.Ads().Showing();
  return {{"kind", Sdk::ToString(showing.Kind)}, {"secondsLeft", showing.SecondsLeft}};
}

int RatingPrompts(Vesk::SceneManager* screens) {
  auto* popup = screens ? dynamic_cast<Scenes::Popups::GameOver*>(screens->FindPopup(C::Scenes::GameOver)) : nullptr;
  return popup ? popup->RatingPrompts() : 0;
}

json Ads(GameApp& app, const json& request) {
  Sdk::SimulatedAdNetwork& network = app.StandIns().Ads();
  // The changes gather in this copy and reach the network in one step at the end, so a request
  // with a good "fill" and a bad "latency" changes neither.
  Sdk::AdSettings settings = network.Settings();
  int given = 0;
  for (const char* key : {"fill", "latency", "fail", "videoSeconds", "interstitialSeconds"}) {
    auto it = request.find(key);
    if (it == request.end()) continue;
    if (!it->is_number() || !std::isfinite(it->get<double>()))
      return Fail(std::string("\"") + key + "\" must be a finite number.");
    if (const Engine::Status set = Sdk::ApplyAdSetting(key, it->get<double>(), settings); !set)
      return Fail(set.Error());
    ++given;
  }
  // Keys outside the list are ignored, so a request with only a misspelt key ends here instead of
  // reporting success.
  if (given == 0)
    return Fail(
        "The request needs at least one of \"fill\", \"latency\", \"fail\", \"videoSeconds\" and "
        "\"interstitialSeconds\".");
  if (const Engine::Status set = network.SetSettings(settings); !set) return Fail(set.Error());
  return json{{"ok", true}};
}

json SetRuby(GameApp& app, const json& request) {
  auto* controller = app.World().FindObjectOfType<Gameplay::GameController>();
  if (!controller || !controller->Grid) return Fail("There is no game running in this scene.");
  auto it = request.find("column");
  // A number written with a fraction, even 2.0, is not an integer to the JSON library and is
  // refused.
  if (it == request.end() || !it->is_number_integer()) return Fail("The request needs a whole number \"column\".");
  const int column = it->get<int>();
  // Columns count from 0: on a grid 5 wide, 4 is the last one accepted and 5 is refused.
  if (column < 0 || column >= controller->Grid->Size().x)
    return Fail("\"column\" must be from 0 to " + std::to_string(controller->Grid->Size().x - 1) + ".");
  if (!controller->PlaceRuby(column)) return Fail("No ruby was placed: one is on the board or the column is full.");
  return json{{"ok", true}};
}
}  // namespace

json RunState(GameApp& app) {
  Engine::World& w = app.World();
  Vesk::SceneManager* screens = w.FindObjectOfType<Vesk::SceneManager>();
  Vesk::Controller* screen = screens ? screens->CurrentScene() : nullptr;
  // Null while the first scene starts the services.
  const Vesk::ProfileService* profile = app.Profile();
  Engine::HeadlessBackend* headless = app.Headless();
  json out{{"popups", screens ? json(screens->OpenPopups()) : json::array()},
           {"screen", screen ? screen->SceneName() : ""},
           {"rubies", profile ? profile->Ruby() : 0},
           {"saved", profile && profile->HasSaved()},
           {"ad", AdState(app.StandIns())},
           {"leaderboardOpen", app.StandIns().Games().IsLeaderboardOpen()},
           {"shares", app.StandIns().Share().ShareCount()},
           {"vibrations", headless ? headless->GetDevice().VibrateCount() : 0},
           {"ratingPrompts", RatingPrompts(screens)}};
  auto* controller = w.FindObjectOfType<Gameplay::GameController>();
  // Outside a game scene the answer stops here, so "moveDownSpeed" and "ruby" are absent, not
  // zero.
  if (!controller) return out;
  if (controller->Grid) out["moveDownSpeed"] = controller->Grid->MoveDownSpeed();
  Engine::Vector2Int ruby = controller->RubySlot();
  // A negative x means that no ruby is on the board, which clients see as null.
  out["ruby"] = ruby.x < 0 ? json(nullptr) : json{{"x", ruby.x}, {"y", ruby.y}};
  return out;
}

std::optional<json> HandleRunRequest(GameApp& app, const std::string& command, const json& request) {
  if (command == "ads") return Ads(app, request);
  if (command == "set-ruby") return SetRuby(app, request);
  return std::nullopt;
}

Engine::UIRect* FindClickTarget(Engine::World& world, const std::string& name) {
  const std::vector<std::string> parts = SplitPath(name);
  Engine::UIRect* first = nullptr;
  for (Engine::UIRect* rect : world.FindObjectsOfType<Engine::UIRect>()) {
    const Engine::GameObject& o = *rect->gameObject();
    // The element's own name must match exactly; "(Clone)" is tolerated only on its ancestors.
    if (o.Name() != parts.back() || !UnderPath(o, parts)) continue;
    // Kept as a fallback for when no candidate is hit at its centre, so a covered element is still
    // returned.
    if (!first) first = rect;
    std::vector<Engine::Graphic*> hits = world.Ui().RaycastAll(rect->GetScreenRect().Center());
    // The front hit is often a child, such as the label drawn over a button, so a hit anywhere
    // below the candidate counts. With two HomeBtn objects, one covered by a popup, the covered
    // one's centre hits the popup and the search goes on to the other.
    if (!hits.empty() && Within(hits.front()->gameObject(), o)) return rect;
  }
  return first;
}

}  // namespace App
