#include "content/sprites/tile_sprites.h"

#include <algorithm>
#include <cmath>

#include "game/gameplay/number_look.h"

namespace Content {

Engine::Bitmap MakeTileRings(TileShape shape, int trips, int width, int height) {
  Engine::Bitmap bitmap(width, height);
  // The same box as the tile itself, so the rings sit where the tile's edge is.
  Box box = Box::Of(bitmap).Inset(1);
  TileOutline outline(shape, box);
  float side = std::min(box.width, box.height);
  float half = 0.5f * Gameplay::kRingWidth * side;
  // Where a pointed shape (the hexagon) would run its rings into the digits,
  // they stop short of them.
  Point centre = box.Centre();
  float digitsHalfWidth = (0.5f * Gameplay::DigitShareFor(trips) + 0.025f) * side;
  float digitsHalfHeight = 0.2f * side;
  FillShape(
      bitmap, box,
      [&](Point p) {
        float beside = std::fabs(p.x - centre.x) - digitsHalfWidth;
        float besideY = std::fabs(p.y - centre.y) - digitsHalfHeight;
        if (beside < 0 && besideY < 0) return std::max(-beside, -besideY);
        float inside = -outline.Distance(p);
        float nearest = 1e9f;
        for (int i = 0; i < trips; ++i)
          nearest = std::min(nearest, std::fabs(inside - Gameplay::RingInset(i) * side - half) - half);
        return nearest;
      },
      Paint{});
  return bitmap;
}

}  // namespace Content
