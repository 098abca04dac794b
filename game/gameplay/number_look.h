#pragma once
// How a value looks: each theme has parallel lists of tints, sprites and text
// colours, and a value picks its entry by its place on the power-of-two ladder.
// Past 512 the ladder starts again at 2's entry, so each trip round it adds a
// ring inside the tile, drawn in the digits' colour.
#include <string>
#include <string_view>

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

// Trips round the nine steps 2 to 512: none up to 512, 1 from 1024 to 262144,
// 2 from 524288 to 134217728, 3 above.
int LadderTrip(int value);
inline constexpr int kMaxLadderTrip = 3;

// The rings drawn over a tile of `tileSprite` for a trip: "<tileSprite>/rings<trip>",
// or empty for none.
std::string MarkSpriteFor(std::string_view tileSprite, int trip);

// Ring `i` (0 first, outermost) lies this share of the tile's side in from
// its edge and is kRingWidth of it wide.
inline constexpr float kRingWidth = 0.03f;
constexpr float RingInset(int i) { return 0.045f + 0.06f * static_cast<float>(i); }
// The share of a tile's width its digits may take: inside its rings.
float DigitShareFor(int trip);

// What a tile says: the value in digits, or, above five digits, in binary
// thousands so it stays large enough to read: 131072 "128K", 1048576 "1M",
// 1073741824 "1G".
std::string TileLabel(int value);

}  // namespace Gameplay
