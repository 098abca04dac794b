#pragma once
// How a value looks: each theme has parallel lists of tints, sprites and text
// colours, and a value picks its entry by its place on the power-of-two ladder.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace Gameplay {

struct NumberPalette {
  std::vector<Engine::Color> Colors;
  std::vector<std::string> Sprites;
  std::vector<Engine::Color> TextColors;
};

// 2 -> 0, 4 -> 1 ... 512 -> 8; every other value (1024 and up included) -> 0.
int LadderIndex(int value);

class NumberLook {
 public:
  // Where the current theme's lists come from; until it is set, a built-in
  // palette is used.
  static void SetSource(std::function<const NumberPalette*()> source);
  static const NumberPalette& Current();
  static Engine::Color ColorFor(int value);
  static const std::string& SpriteFor(int value);
  static Engine::Color TextColorFor(int value);
};

}  // namespace Gameplay
