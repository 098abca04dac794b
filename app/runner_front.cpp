/*
 * Serves key presses, adds settings and profile details to the "state" answer, and handles the
 * time after the game has asked to quit. The quit flag lives in the backend's device, and every
 * function here that needs it reads it there through GameQuit. RefuseAfterQuit gives an answer
 * only once that flag is set, while NoteQuit marks an answer that is already built.
 */
#include "app/runner_front.h"

#include <utility>

#include "app/game_app.h"
#include "engine/core/world.h"
#include "engine/platform/device.h"
#include "engine/platform/platform_event.h"
#include "game/framework/audio_player.h"
#include "game/framework/scene_manager.h"
#include "game/services/g.h"
#include "game/services/profile_service.h"

namespace App {
namespace {
using nlohmann::json;

// The names are matched exactly, so "escape" is unknown. kKeyNames repeats them for the error
// sentences and must change together with this table.
constexpr std::pair<const char*, Engine::Key> kKeys[] = {
    {"Escape", Engine::Key::Escape}, {"Enter", Engine::Key::Enter},
    {"Space", Engine::Key::Space},   {"Backspace", Engine::Key::Backspace},
    {"Left", Engine::Key::Left},     {"Right", Engine::Key::Right},
    {"Up", Engine::Key::Up},         {"Down", Engine::Key::Down}};
constexpr const char* kKeyNames = "Escape, Enter, Space, Backspace, Left, Right, Up or Down";

json Fail(const std::string& sentence) { return json{{"ok", false}, {"error", sentence}}; }

bool GameQuit(GameApp& app) { return app.Backend().GetDevice().QuitRequested(); }

json Key(GameApp& app, const json& request) {
  auto it = request.find("name");
  if (it == request.end() || !it->is_string())
    return Fail(std::string("The request needs a key \"name\": ") + kKeyNames + ".");
  for (const auto& [name, key] : kKeys) {
    if (*it != name) continue;
    // Looked up only after the name has matched, so an unknown name is reported as such on any
    // backend.
    Engine::HeadlessBackend* backend = app.Headless();
    if (!backend) return Fail("Key requests need the headless backend (start with --headless).");
    // Down in the next frame, which runs now; up before the one after it.
    backend->Push(Engine::PlatformEvent::KeyDown(key));
    app.RunFrames(1);
    // No frame runs after this, so the release stays queued and the game sees the key as held
    // until a later request runs frames.
    backend->Push(Engine::PlatformEvent::KeyUp(key));
    return json{{"ok", true}};
  }
  return Fail("There is no key \"" + it->get<std::string>() + "\": use " + kKeyNames + ".");
}
}  // namespace

std::optional<json> HandleFrontRequest(GameApp& app, const std::string& cmd, const json& request) {
  if (cmd == "key") return Key(app, request);
  return std::nullopt;
}

// Writes into the caller's object, replacing keys of the same name. With no profile service yet,
// the theme is null, the list of themes empty and the rubies 0.
void AddFrontState(GameApp& app, json& state) {
  const Vesk::ProfileService* profile = G::ProfileService();
  state["theme"] = profile && profile->CurrentTheme() ? json(*profile->CurrentTheme()) : json(nullptr);
  state["themes"] = profile ? json(profile->Themes()) : json::array();
  state["rubies"] = profile ? profile->Ruby() : 0;
  state["hasRated"] = G::HasRated();
  // Found, not asked for through Instance, which would make one when there is none.
  const auto* player = app.World().FindObjectOfType<Vesk::AudioPlayer>();
  // No audio player in the world reads as sound off.
  state["soundOn"] = player && player->IsEnableSound();
  state["vibrationOn"] = G::IsEnableViberate();
  state["quit"] = GameQuit(app);
  const auto* manager = app.World().FindObjectOfType<Vesk::SceneManager>();
  state["popups"] = manager ? json(manager->OpenPopups()) : json::array();
  // Left out on other backends, so a missing key differs from an empty list of opened addresses.
  if (Engine::HeadlessBackend* backend = app.Headless()) state["openedUrls"] = backend->GetDevice().OpenedUrls();
}

std::optional<json> RefuseAfterQuit(GameApp& app) {
  if (!GameQuit(app)) return std::nullopt;
  return Fail("The game has quit (it was asked to), so no more requests are served; end the input to finish.");
}

void NoteQuit(GameApp& app, json& answer) {
  // Set only when true: an answer without "quit" from here means that the game goes on.
  if (GameQuit(app)) answer["quit"] = true;
}

}  // namespace App
