#include "game/gameplay/number_look.h"

namespace Gameplay {
namespace {
// The catalogue loader refuses themes with an empty list, so `list` has an entry.
template <class T>
const T& Pick(const std::vector<T>& list, int value) {
  return list[static_cast<size_t>(LadderIndex(value)) % list.size()];
}
}  // namespace

int LadderIndex(int value) {
  int k = 0;
  for (int v = 2; v <= 512; v <<= 1, ++k)
    if (v == value) return k;
  return 0;
}

Engine::Color ColorFor(const Data::Theme& theme, int value) { return Pick(theme.Colors, value); }
const std::string& SpriteFor(const Data::Theme& theme, int value) { return Pick(theme.Sprites, value); }
Engine::Color TextColorFor(const Data::Theme& theme, int value) { return Pick(theme.TextColors, value); }

}  // namespace Gameplay
