#pragma once
// The page's game, for the parts of the browser program that drive it from
// outside (the tested site's doors for the browser tests).
#include <functional>
#include <string>

#include "app/game_app.h"
#include "engine/backend/platform_event.h"
#include "engine/render/graphics.h"

namespace App {
class SessionRecorder;
}

namespace WebPage {
// Null until the game has started.
App::GameApp* Game();
Engine::Graphics* Graphics();
// An input event for the game's next frame, as the page's own input is.
void Push(Engine::PlatformEvent event);
// The page's own session as it is recorded; null while a replay plays.
const App::SessionRecorder* Recorder();
bool PlayingReplay();
// The doors' runner tells which of its requests changed the game from outside
// its input (empty when none): a session that used one is no replay.
void SetOutsideRequests(std::function<std::string()> used);
}  // namespace WebPage
