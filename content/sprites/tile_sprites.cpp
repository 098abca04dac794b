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

TileOutline::TileOutline(TileShape shape, Box box) : _shape(shape), _box(box) {
  float size = std::min(box.width, box.height);
  // A polygon with rounded corners is the polygon of the box shrunk by the radius, grown back by it.
  auto rounded = [&](int sides, float startDegrees, float radius) {
    _radius = radius;
    _core = FittedPolygon(box.Inset(radius), sides, startDegrees);
  };
  switch (shape) {
    case TileShape::Rounded:
      _radius = 0.2f * size;
      break;
    case TileShape::Hexagon:  // flat top and bottom, points left and right
      rounded(6, 0, 0.08f * size);
      break;
    case TileShape::Octagon:
      rounded(8, 22.5f, 0.05f * size);
      break;
    case TileShape::Circle:
    case TileShape::Squircle:
      break;
  }
}

float TileOutline::Distance(Point p) const {
  switch (_shape) {
    case TileShape::Rounded:
      return RoundedBoxDistance(p, _box, _radius);
    case TileShape::Circle:
      return EllipseDistance(p, _box);
    case TileShape::Squircle:
      return SuperellipseDistance(p, _box, 4.5f);
    case TileShape::Hexagon:
    case TileShape::Octagon:
      return PolygonDistance(p, _core) - _radius;
  }
  return RoundedBoxDistance(p, _box, _radius);
}

void PaintTile(Engine::Bitmap& bitmap, TileShape shape, Box box, Paint paint) {
  Point centre = box.Centre();
  float lip = std::max(1.0f, 0.07f * std::min(box.width, box.height));
  auto shade = [&](Point p, float inside) {
    // Darker toward the lower edge only, as if the tile stood a little off the board.
    if (inside >= lip || p.y <= centre.y) return paint;
    float below = Smoothstep(0.1f, 1.0f, (p.y - centre.y) / (box.height / 2));
    float edge = 1 - Smoothstep(0, lip, inside);
    return paint.Scaled(1 - 0.16f * below * edge);
  };
  TileOutline outline(shape, box);
  FillShape(
      bitmap, box, [&](Point p) { return outline.Distance(p); }, shade);
}

Engine::Bitmap MakeTile(TileShape shape, int width, int height) {
  Engine::Bitmap bitmap(width, height);
  // One pixel of margin keeps the anti-aliased edge inside the picture.
  PaintTile(bitmap, shape, Box::Of(bitmap).Inset(1), Paint{});
  return bitmap;
}

}  // namespace Content
