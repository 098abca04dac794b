#pragma once
// The number tiles: one white shape per theme style, tinted by the theme's colour
// for each value. The middle, where the digits sit, is pure white, so the digits
// sit on exactly the theme's tint; only a thin lower lip is shaded. Over them, the
// rings that count a tile's trips round the ladder.
#include <optional>
#include <string_view>
#include <vector>

#include "content/sprites/sprite_paint.h"

namespace Content {

enum class TileShape { Rounded, Circle, Hexagon, Squircle, Octagon };

inline constexpr TileShape AllTileShapes[] = {TileShape::Rounded, TileShape::Circle, TileShape::Hexagon,
                                              TileShape::Squircle, TileShape::Octagon};

// "tile/rounded", "tile/circle", "tile/hexagon", "tile/squircle", "tile/octagon".
const char* TileSpriteName(TileShape shape);
std::optional<TileShape> TileShapeNamed(std::string_view spriteName);

// The edge of a tile filling a box, worked out once and then measured from many points.
class TileOutline {
 public:
  TileOutline(TileShape shape, Box box);
  float Distance(Point p) const;  // signed, in pixels

 private:
  TileShape _shape;
  Box _box;
  float _radius = 0;         // of the corners
  std::vector<Point> _core;  // polygon shapes: the polygon the rounding grows from
};

// Paints a tile of `paint` into `box` (used for tiles and the previews that show them).
void PaintTile(Engine::Bitmap& bitmap, TileShape shape, Box box, Paint paint);

Engine::Bitmap MakeTile(TileShape shape, int width, int height);

// The white rings drawn over a tile for its trips round the ladder (1 to 3), tinted
// with the digits' colour: they follow the tile's outline at the insets number_look.h
// gives, so the digits, boxed inside the innermost ring, never touch them.
Engine::Bitmap MakeTileRings(TileShape shape, int trips, int width, int height);

}  // namespace Content
