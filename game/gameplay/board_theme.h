#pragma once
// What the board reads from the game's configuration: the background colour
// of the current theme and how many rows one more chance clears.
#include "engine/core/math.h"

namespace Gameplay {

struct BoardTheme {
  static Engine::Color BackgroundColor();
  static int OmcClearRows();
};

}  // namespace Gameplay
