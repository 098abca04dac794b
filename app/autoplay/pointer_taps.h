#pragma once
// The bot's finger: presses and releases of the primary pointer handed to
// the headless backend, one frame each, as a player's touches arrive.
#include <string>

#include "engine/core/math.h"

namespace Gameplay {
class GameController;
}

namespace App {

class GameApp;

// Press in one frame, release in the next (one frame holding both is only a press).
void Tap(GameApp& app, Engine::Vector2 screen);
// Taps the centre of the active interface element a click by this name
// reaches ("WatchBtn", or "OMC/WatchBtn" under the popup); false when there
// is none, something else lies over it (an ad) so the tap would miss, or
// its button would do nothing yet (no listener: a popup still opening).
bool TapNamed(GameApp& app, const std::string& name);
// A point on the board over this column, in screen pixels from the bottom left.
Engine::Vector2 ColumnScreenPoint(GameApp& app, const Gameplay::GameController& controller, int column);

}  // namespace App
