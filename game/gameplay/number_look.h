#pragma once
// How a value looks: each theme has parallel lists of tints, sprites and text
// colours, and a value picks its entry by its place on the power-of-two ladder.
#include <string>

#include "engine/core/math.h"
#include "game/data/theme.h"

namespace Gameplay {

// 2 -> 0, 4 -> 1 ... 512 -> 8; every other value (1024 and up included) -> 0.
int LadderIndex(int value);

// The entries of `theme` for `value`; a list shorter than the ladder repeats
// from its start.
Engine::Color ColorFor(const Data::Theme& theme, int value);
const std::string& SpriteFor(const Data::Theme& theme, int value);
Engine::Color TextColorFor(const Data::Theme& theme, int value);

}  // namespace Gameplay
