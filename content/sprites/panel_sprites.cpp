/*
 * Paints the flat backings from one rounded-box distance each, inset by a pixel so that the soft
 * edge is not cut off by the bitmap's border. Where a piece needs a rim or a lip, the shade
 * function works from the depth inside the edge that FillShape passes it.
 */
#include "content/sprites/interface_sprites.h"

#include <algorithm>

#include "content/sprites/shape_distance.h"
#include "content/sprites/sprite_paint.h"

namespace Content {

Engine::Bitmap MakeStripBackground(int width, int height) {
  Engine::Bitmap bitmap(width, height);
  Box box = Box::Of(bitmap).Inset(1);
  float radius = 0.3f * std::min(box.width, box.height);
  float rim = std::max(1.5f, 0.03f * box.height);
  FillShape(
      bitmap, box, [&](Point p) { return RoundedBoxDistance(p, box, radius); },
      [&](Point, float inside) {
        Paint fill = Paint{0.05f, 0.05f, 0.08f, 0.28f}, edge = Paint{1, 1, 1, 0.35f};
        // Edge colour up to the rim's depth, then fill, blended over one pixel. At 640 by 144 the
        // rim is about 4.3 pixels.
        return Mix(edge, fill, Smoothstep(rim - 0.5f, rim + 0.5f, inside));
      });
  return bitmap;
}

Engine::Bitmap MakeRoundedPanel(int width, int height, float cornerFraction) {
  Engine::Bitmap bitmap(width, height);
  Box box = Box::Of(bitmap).Inset(1);
  float radius = cornerFraction * std::min(box.width, box.height);
  FillShape(
      bitmap, box, [&](Point p) { return RoundedBoxDistance(p, box, radius); }, Paint{});
  return bitmap;
}

Engine::Bitmap MakePillButton(int width, int height) {
  Engine::Bitmap bitmap(width, height);
  Box box = Box::Of(bitmap).Inset(1);
  float radius = std::min(box.width, box.height) / 2;
  float lip = 0.12f * box.height;
  Point centre = box.Centre();
  FillShape(
      bitmap, box, [&](Point p) { return RoundedBoxDistance(p, box, radius); },
      [&](Point p, float inside) {
        // Zero until 30% of the way from the centre to the bottom, then rising to 1, so the sides
        // darken gradually. At the very bottom edge brightness is 1 - 0.22 = 0.78.
        float below = Smoothstep(0.3f, 1.0f, (p.y - centre.y) / (box.height / 2));
        return Paint{}.Scaled(1 - 0.22f * below * (1 - Smoothstep(0, lip, inside)));
      });
  return bitmap;
}

Engine::Bitmap MakeSolid(int width, int height) { return Engine::Bitmap(width, height, {255, 255, 255, 255}); }

}  // namespace Content
