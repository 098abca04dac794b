#pragma once
// The number tiles: one white shape per theme style, tinted by the theme's colour
// for each value. The middle, where the digits sit, is pure white, so the digits
// sit on exactly the theme's tint; only a thin lower lip is shaded.
#include <optional>
#include <string_view>

#include "content/sprites/sprite_paint.h"

namespace Content {

enum class TileShape { Rounded, Circle, Hexagon, Squircle, Octagon };

inline constexpr TileShape AllTileShapes[] = {TileShape::Rounded, TileShape::Circle, TileShape::Hexagon,
                                              TileShape::Squircle, TileShape::Octagon};

// "tile/rounded", "tile/circle", "tile/hexagon", "tile/squircle", "tile/octagon".
const char* TileSpriteName(TileShape shape);
std::optional<TileShape> TileShapeNamed(std::string_view spriteName);

// Signed distance from p to the tile's edge when the tile fills `box`.
float TileDistance(TileShape shape, Box box, Point p);

// Paints a tile of `paint` into `box` (used for tiles and the previews that show them).
void PaintTile(Engine::Bitmap& bitmap, TileShape shape, Box box, Paint paint);

Engine::Bitmap MakeTile(TileShape shape, int width, int height);

}  // namespace Content
