#include "app/runner/runner_front.h"

#include "app/game_app.h"
#include "engine/backend/device.h"
#include "game/services/g.h"
#include "game/services/profile_service.h"

namespace App {
namespace {
using nlohmann::json;

json Fail(const std::string& sentence) { return json{{"ok", false}, {"error", sentence}}; }

bool GameQuit(GameApp& app) { return app.Backend().GetDevice().QuitRequested(); }
}  // namespace

void AddFrontState(GameApp& app, json& state) {
  const Vesk::ProfileService* profile = G::ProfileService();
  state["theme"] = profile && profile->CurrentTheme() ? json(*profile->CurrentTheme()) : json(nullptr);
  state["themes"] = profile ? json(profile->Themes()) : json::array();
  state["hasRated"] = G::HasRated();
  state["vibrationOn"] = G::IsEnableViberate();
  state["quit"] = GameQuit(app);
  if (Engine::HeadlessBackend* backend = app.Headless()) state["openedUrls"] = backend->GetDevice().OpenedUrls();
}

std::optional<json> RefuseAfterQuit(GameApp& app) {
  if (!GameQuit(app)) return std::nullopt;
  return Fail("The game has quit (it was asked to), so no more requests are served; end the input to finish.");
}

void NoteQuit(GameApp& app, json& answer) {
  if (GameQuit(app)) answer["quit"] = true;
}

}  // namespace App
