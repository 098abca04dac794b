#pragma once
// The page's game, for the parts of the browser program that drive it from
// outside (the tested site's doors for the browser tests).
#include "app/game_app.h"
#include "engine/platform/platform_event.h"
#include "engine/render/graphics.h"

namespace WebPage {
// Null until the game has started.
App::GameApp* Game();
Engine::Graphics* Graphics();
// An input event for the game's next frame, as the page's own input is.
void Push(Engine::PlatformEvent event);
}  // namespace WebPage
