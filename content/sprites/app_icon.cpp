/*
 * Paints the icon from back to front: a gradient, faint slots, two equal tiles and the arrow
 * between them. Positions are fractions of the side, so the layout is the same at any size.
 */
#include "content/sprites/app_icon.h"

#include <vector>

#include "content/sprites/shape_distance.h"
#include "content/sprites/sprite_paint.h"
#include "content/sprites/tile_sprites.h"

namespace Content {

Engine::Bitmap MakeAppIcon(int size) {
  Engine::Bitmap bitmap(size, size);
  float s = static_cast<float>(size);
  Paint top = Hex(0x2E3A66), bottom = Hex(0x1E2233);
  // A constant, hugely negative distance counts every pixel as deep inside, so the gradient
  // reaches the corners without a softened edge.
  FillShape(
      bitmap, Box::Of(bitmap), [](Point) { return -1e6f; }, [&](Point p, float) { return Mix(top, bottom, p.y / s); });

  auto box = [s](float left, float topEdge, float width, float height) {
    return Box{left * s, topEdge * s, width * s, height * s};
  };
  // Empty slots either side hint at the board.
  for (float left : {0.08f, 0.66f})
    for (float topEdge : {0.16f, 0.44f})
      PaintTile(bitmap, TileShape::Rounded, box(left, topEdge, 0.26f, 0.26f), Paint{1, 1, 1, 0.08f});
  PaintTile(bitmap, TileShape::Rounded, box(0.37f, 0.16f, 0.26f, 0.26f), Hex(0x56B4E9));
  PaintTile(bitmap, TileShape::Rounded, box(0.37f, 0.60f, 0.26f, 0.26f), Hex(0x56B4E9));

  // The arrow spans 0.445 to 0.575, inside the gap the tiles leave from 0.42 to 0.60; the box
  // below is slightly larger, to leave room for soft edges.
  std::vector<Point> arrow{{0.5f * s, 0.445f * s},   {0.585f * s, 0.53f * s},  {0.535f * s, 0.53f * s},
                           {0.535f * s, 0.575f * s}, {0.465f * s, 0.575f * s}, {0.465f * s, 0.53f * s},
                           {0.415f * s, 0.53f * s}};
  FillShape(
      bitmap, box(0.4f, 0.43f, 0.2f, 0.16f), [&](Point p) { return PolygonDistance(p, arrow); }, Hex(0xFFE066));
  return bitmap;
}

}  // namespace Content
