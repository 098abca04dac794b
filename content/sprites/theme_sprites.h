#pragma once
// The sprites drawn from a theme's own data: its preview in the shop (its nine
// tiles, 2 to 512, in its tile shape on its background colour) and its backdrop.
#include "content/sprites/tile_sprites.h"
#include "engine/render/bitmap.h"
#include "game/data/theme.h"

namespace Content {

// The tile shape a theme's numbers use (that of its first sprite), rounded if it names none.
TileShape ThemeTileShape(const Data::Theme& theme);

// Nine tiles on three rows, 2 4 8 / 16 32 64 / 128 256 512, on the theme's background.
Engine::Bitmap MakeThemeThumbnail(const Data::Theme& theme, int width, int height);
// The board's background colour, a little lighter at the top, with a faint dot grid.
Engine::Bitmap MakeThemeBackground(const Data::Theme& theme, int width, int height);

// Where tile `index` (0 to 8, row by row) lies in a thumbnail of that size.
Box ThumbnailTileBox(int index, int width, int height);

}  // namespace Content
