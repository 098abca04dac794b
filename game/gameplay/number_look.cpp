/*
 * Turns a tile's value into its tint, sprite, text colour, rings and label. The theme lookups go
 * through Pick, which indexes by LadderIndex; LadderTrip counts the rings that MarkSpriteFor names
 * and DigitShareFor leaves room for. Nothing here keeps state.
 */
#include "game/gameplay/number_look.h"

namespace Gameplay {
namespace {
// The catalogue loader refuses themes with an empty list, so `list` has an entry.
template <class T>
const T& Pick(const std::vector<T>& list, int value) {
  return list[static_cast<size_t>(LadderIndex(value)) % list.size()];
}

constexpr int kLadderSteps = 9;
constexpr float kDigitMargin = 0.025f;  // of the side, between the digits and the innermost ring
constexpr float kPlainDigitShare = 0.9f;
constexpr int kLongestPlainLabel = 99999;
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

int LadderTrip(int value) {
  if (value < 2) return 0;
  int power = 0;
  for (unsigned v = static_cast<unsigned>(value); v > 1; v >>= 1) ++power;
  // power is the whole part of log2, so 512 gives (9 - 1) / 9 = 0 and 1024 gives (10 - 1) / 9 = 1.
  int trip = (power - 1) / kLadderSteps;
  return trip < kMaxLadderTrip ? trip : kMaxLadderTrip;
}

std::string MarkSpriteFor(std::string_view tileSprite, int trip) {
  if (trip <= 0 || tileSprite.empty()) return {};
  if (trip > kMaxLadderTrip) trip = kMaxLadderTrip;
  return std::string(tileSprite) + "/rings" + std::to_string(trip);
}

float DigitShareFor(int trip) {
  if (trip <= 0) return kPlainDigitShare;
  if (trip > kMaxLadderTrip) trip = kMaxLadderTrip;
  // Takes the innermost ring's inner edge plus the margin off both sides: trip 1 leaves 1 - 2 *
  // 0.1 = 0.8.
  return 1 - 2 * (RingInset(trip - 1) + kRingWidth + kDigitMargin);
}

std::string TileLabel(int value) {
  if (value <= kLongestPlainLabel) return std::to_string(value);
  static constexpr struct {
    int size;
    char letter;
  } kUnits[] = {{1 << 30, 'G'}, {1 << 20, 'M'}, {1 << 10, 'K'}};
  // Largest unit first, or 1048576 would read 1024K; a value no unit divides, such as 100000,
  // falls through to plain digits.
  for (const auto& unit : kUnits)
    if (value >= unit.size && value % unit.size == 0) return std::to_string(value / unit.size) + unit.letter;
  return std::to_string(value);
}

}  // namespace Gameplay
