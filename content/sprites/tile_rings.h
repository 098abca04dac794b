#pragma once
// The white rings drawn over a tile for its trips round the ladder (1 to 3),
// tinted with the digits' colour: they follow the tile's outline at the insets
// number_look.h gives, so the digits, boxed inside the innermost ring, never
// touch them.
#include "content/sprites/tile_sprites.h"

namespace Content {

Engine::Bitmap MakeTileRings(TileShape shape, int trips, int width, int height);

}  // namespace Content
