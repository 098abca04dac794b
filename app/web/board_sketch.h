#pragma once
// A plain picture of the game drawn straight from the scene (background, the
// board's slots, the numbers as tinted tiles, the start button), so the browser
// build shows and plays a run before the engine's own draw list reaches it.
#include "engine/backends/web/web_canvas.h"

namespace Engine {
class World;
}

namespace App::Web {

void DrawBoardSketch(Engine::World& world, Engine::Web::WebCanvas& canvas);

}  // namespace App::Web
