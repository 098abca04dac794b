/*
 * Draws the pause sign as two mirrored rounded bars sized as fractions of the bitmap.
 */
#include "content/sprites/popup_sprites.h"

#include "content/sprites/shape_distance.h"
#include "content/sprites/sprite_paint.h"

namespace Content {

Engine::Bitmap MakePauseIcon(int width, int height) {
  Engine::Bitmap bitmap(width, height);
  Box box = Box::Of(bitmap);
  const float barWidth = 0.24f * box.width, barHeight = 0.7f * box.height;
  const float top = (box.height - barHeight) / 2, radius = 0.4f * barWidth;
  // Equal margins keep the pair centred: at width 100 the bars run from 18 to 42 and from 58 to
  // 82.
  for (float left : {0.18f * box.width, box.width - 0.18f * box.width - barWidth}) {
    Box bar{left, top, barWidth, barHeight};
    FillShape(
        bitmap, bar, [&](Point p) { return RoundedBoxDistance(p, bar, radius); }, Paint{});
  }
  return bitmap;
}

}  // namespace Content
