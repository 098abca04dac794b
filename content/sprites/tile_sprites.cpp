#include "content/sprites/tile_sprites.h"

#include <algorithm>

#include "content/sprites/shape_distance.h"

namespace Content {
namespace {

struct Named {
  TileShape shape;
  const char* name;
};

constexpr Named Names[] = {{TileShape::Rounded, "tile/rounded"},
                           {TileShape::Circle, "tile/circle"},
                           {TileShape::Hexagon, "tile/hexagon"},
                           {TileShape::Squircle, "tile/squircle"},
                           {TileShape::Octagon, "tile/octagon"}};

// A polygon with rounded corners: the polygon of the box shrunk by the radius, grown back by it.
float RoundedPolygonDistance(Box box, int sides, float startDegrees, float radius, Point p) {
  std::vector<Point> core = FittedPolygon(box.Inset(radius), sides, startDegrees);
  return PolygonDistance(p, core) - radius;
}

}  // namespace

const char* TileSpriteName(TileShape shape) {
  for (const Named& named : Names)
    if (named.shape == shape) return named.name;
  return Names[0].name;
}

std::optional<TileShape> TileShapeNamed(std::string_view spriteName) {
  for (const Named& named : Names)
    if (spriteName == named.name) return named.shape;
  return std::nullopt;
}

float TileDistance(TileShape shape, Box box, Point p) {
  float size = std::min(box.width, box.height);
  switch (shape) {
    case TileShape::Rounded:
      return RoundedBoxDistance(p, box, 0.2f * size);
    case TileShape::Circle:
      return EllipseDistance(p, box);
    case TileShape::Hexagon:  // flat top and bottom, points left and right
      return RoundedPolygonDistance(box, 6, 0, 0.08f * size, p);
    case TileShape::Squircle:
      return SuperellipseDistance(p, box, 4.5f);
    case TileShape::Octagon:
      return RoundedPolygonDistance(box, 8, 22.5f, 0.05f * size, p);
  }
  return RoundedBoxDistance(p, box, 0.2f * size);
}

void PaintTile(Engine::Bitmap& bitmap, TileShape shape, Box box, Paint paint) {
  Point centre = box.Centre();
  float lip = std::max(1.0f, 0.07f * std::min(box.width, box.height));
  auto shade = [&](Point p, float inside) {
    // Darker toward the lower edge only, as if the tile stood a little off the board.
    float below = Smoothstep(0.1f, 1.0f, (p.y - centre.y) / (box.height / 2));
    float edge = 1 - Smoothstep(0, lip, inside);
    return paint.Scaled(1 - 0.16f * below * edge);
  };
  FillShape(
      bitmap, box, [&](Point p) { return TileDistance(shape, box, p); }, shade);
}

Engine::Bitmap MakeTile(TileShape shape, int width, int height) {
  Engine::Bitmap bitmap(width, height);
  // One pixel of margin keeps the anti-aliased edge inside the picture.
  PaintTile(bitmap, shape, Box::Of(bitmap).Inset(1), Paint{});
  return bitmap;
}

}  // namespace Content
