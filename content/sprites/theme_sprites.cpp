/*
 * Paints a theme's shop preview and its backdrop from the theme's colours and tile shape. The
 * preview lays out nine tiles with ThumbnailTileBox and colours each through ColorFor; the
 * backdrop is a vertical gradient with a grid of faint dots blended over it.
 */
#include "content/sprites/theme_sprites.h"

#include <algorithm>
#include <cmath>

#include "content/sprites/shape_distance.h"
#include "game/gameplay/number_look.h"

namespace Content {
namespace {

Paint ToPaint(Engine::Color color) { return {color.r, color.g, color.b, color.a}; }

constexpr float ThumbnailMargin = 0.08f;  // of the side, around the grid
constexpr float ThumbnailGap = 0.04f;     // of the side, between tiles

}  // namespace

TileShape ThemeTileShape(const Data::Theme& theme) {
  if (theme.Sprites.empty()) return TileShape::Rounded;
  return TileShapeNamed(theme.Sprites.front()).value_or(TileShape::Rounded);
}

Box ThumbnailTileBox(int index, int width, int height) {
  float margin = ThumbnailMargin * width, gap = ThumbnailGap * width;
  // Two margins and two gaps come off the side before it is split in three. At 256 pixels the
  // margin is 20.48, the gap 10.24 and the tile about 64.85, so index 5 (column 2, row 1) starts
  // near x 170.7, y 95.6.
  float tileW = (width - 2 * margin - 2 * gap) / 3;
  float marginY = ThumbnailMargin * height, gapY = ThumbnailGap * height;
  float tileH = (height - 2 * marginY - 2 * gapY) / 3;
  int column = index % 3, row = index / 3;
  return {margin + column * (tileW + gap), marginY + row * (tileH + gapY), tileW, tileH};
}

Engine::Bitmap MakeThemeThumbnail(const Data::Theme& theme, int width, int height) {
  Engine::Bitmap bitmap(width, height);
  Box box = Box::Of(bitmap).Inset(1);
  Paint background = ToPaint(theme.BackgroundColor).WithAlpha(1);
  FillShape(
      bitmap, box, [&](Point p) { return RoundedBoxDistance(p, box, 0.12f * std::min(box.width, box.height)); },
      background);
  TileShape shape = ThemeTileShape(theme);
  for (int k = 0; k < 9; ++k) {
    int value = 2 << k;
    PaintTile(bitmap, shape, ThumbnailTileBox(k, width, height), ToPaint(Gameplay::ColorFor(theme, value)));
  }
  return bitmap;
}

Engine::Bitmap MakeThemeBackground(const Data::Theme& theme, int width, int height) {
  Engine::Bitmap bitmap(width, height);
  Paint base = ToPaint(theme.BackgroundColor).WithAlpha(1);
  Paint top = Mix(base, Paint{1, 1, 1, 1}, 0.08f), bottom = base.Scaled(0.88f);
  for (int y = 0; y < height; ++y) {
    Engine::Rgba8 row{};
    // The colour depends on y alone, so it is blended once into a clear pixel and copied along the
    // row.
    Blend(row, Mix(top, bottom, (y + 0.5f) / height), 1);
    for (int x = 0; x < width; ++x) bitmap.At(x, y) = row;
  }
  // A dot at the middle of every grid square, barely lighter than the ground.
  float spacing = std::max(8.0f, width / 12.0f), dot = spacing * 0.08f;
  for (float cy = spacing / 2; cy < height; cy += spacing) {
    for (float cx = spacing / 2; cx < width; cx += spacing) {
      Point centre{cx, cy};
      FillShape(
          bitmap, {cx - dot, cy - dot, 2 * dot, 2 * dot}, [&](Point p) { return CircleDistance(p, centre, dot); },
          Paint{1, 1, 1, 0.06f});
    }
  }
  return bitmap;
}

}  // namespace Content
