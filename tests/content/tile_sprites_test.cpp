// The number tiles: smooth, symmetric shapes of the right area, with a pure white
// middle so the digits sit on exactly the theme's tint.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <span>

#include "content/sprites/shape_distance.h"
#include "content/sprites/tile_sprites.h"

namespace {
using Content::TileShape;

constexpr int Size = 200;
constexpr double Pi = std::numbers::pi;

double PaintedArea(const Engine::Bitmap& bitmap) {
  double area = 0;
  for (const Engine::Rgba8& p : bitmap.pixels) area += p.a / 255.0;
  return area;
}

// A convex polygon grown by r: its area plus its perimeter times r plus a disc (Steiner).
double GrownPolygonArea(std::span<const Content::Point> v, double r) {
  double area = 0, perimeter = 0;
  for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
    area += (double(v[j].x) * v[i].y - double(v[i].x) * v[j].y) / 2;
    perimeter += std::hypot(v[i].x - v[j].x, v[i].y - v[j].y);
  }
  return std::abs(area) + perimeter * r + Pi * r * r;
}

// What each shape covers when it fills the tile (one pixel of margin all round).
double ExpectedArea(TileShape shape) {
  const double side = Size - 2;
  Content::Box box{1, 1, float(side), float(side)};
  switch (shape) {
    case TileShape::Rounded: {
      double r = 0.2 * side;
      return side * side - (4 - Pi) * r * r;
    }
    case TileShape::Circle:
      return Pi * side * side / 4;
    case TileShape::Squircle: {  // |x|^n + |y|^n <= 1 covers 4 Γ(1 + 1/n)² / Γ(1 + 2/n)
      double n = 4.5;
      return side * side * std::pow(std::tgamma(1 + 1 / n), 2) / std::tgamma(1 + 2 / n);
    }
    case TileShape::Hexagon: {
      double r = 0.08 * side;
      return GrownPolygonArea(Content::FittedPolygon(box.Inset(float(r)), 6, 0), r);
    }
    case TileShape::Octagon: {
      double r = 0.05 * side;
      return GrownPolygonArea(Content::FittedPolygon(box.Inset(float(r)), 8, 22.5f), r);
    }
  }
  return 0;
}

class TileShapes : public ::testing::TestWithParam<TileShape> {
 protected:
  Engine::Bitmap tile = Content::MakeTile(GetParam(), Size, Size);
};

TEST_P(TileShapes, TheMiddleIsOpaquePureWhiteAndTheCornersAreClear) {
  for (int y = int(0.3 * Size); y < int(0.7 * Size); ++y)
    for (int x = int(0.3 * Size); x < int(0.7 * Size); ++x)
      ASSERT_EQ(tile.At(x, y), (Engine::Rgba8{255, 255, 255, 255})) << x << "," << y;
  for (auto [x, y] : {std::pair{0, 0}, {Size - 1, 0}, {0, Size - 1}, {Size - 1, Size - 1}})
    EXPECT_EQ(tile.At(x, y).a, 0) << x << "," << y;
}

TEST_P(TileShapes, LeftAndRightAreMirrorImages) {
  for (int y = 0; y < Size; ++y) {
    for (int x = 0; x < Size / 2; ++x) {
      Engine::Rgba8 left = tile.At(x, y), right = tile.At(Size - 1 - x, y);
      ASSERT_LE(std::abs(left.a - right.a), 1) << x << "," << y;
      ASSERT_LE(std::abs(left.r - right.r), 1) << x << "," << y;
    }
  }
}

TEST_P(TileShapes, TheEdgeIsSmoothButSharp) {
  auto alpha = [&](int x, int y) { return x < 0 || y < 0 || x >= Size || y >= Size ? 0 : tile.At(x, y).a; };
  int partial = 0;
  for (int y = 0; y < Size; ++y) {
    for (int x = 0; x < Size; ++x) {
      if (alpha(x, y) == 0 || alpha(x, y) == 255) continue;
      ++partial;
      // A partly covered pixel lies on the edge: full and empty pixels both within two pixels.
      bool full = false, empty = false;
      for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx) full |= alpha(x + dx, y + dy) == 255, empty |= alpha(x + dx, y + dy) == 0;
      ASSERT_TRUE(full && empty) << "a blurred edge at " << x << "," << y;
    }
  }
  // Every shape has a good length of curved or slanted edge, which must be anti-aliased.
  EXPECT_GE(partial, 100) << "a jagged edge";
  // Straight out from the middle the cover never grows again.
  for (int x = Size / 2; x + 1 < Size; ++x) ASSERT_GE(alpha(x, Size / 2), alpha(x + 1, Size / 2)) << "x " << x;
}

TEST_P(TileShapes, CoversTheAreaOfItsShape) { EXPECT_NEAR(PaintedArea(tile) / ExpectedArea(GetParam()), 1.0, 0.003); }

TEST_P(TileShapes, IsFoundByItsName) {
  EXPECT_EQ(Content::TileShapeNamed(Content::TileSpriteName(GetParam())), GetParam());
}

INSTANTIATE_TEST_SUITE_P(EveryShape, TileShapes, ::testing::ValuesIn(Content::AllTileShapes), [](const auto& param) {
  std::string name = Content::TileSpriteName(param.param);
  return name.substr(name.find('/') + 1);
});

TEST(TileSprites, TheLowerLipIsShadedAndTheUpperEdgeIsNot) {
  Engine::Bitmap tile = Content::MakeTile(TileShape::Rounded, Size, Size);
  int x = Size / 2;
  EXPECT_LT(tile.At(x, Size - 4).r, 235) << "just inside the lower edge";
  EXPECT_EQ(tile.At(x, 4).r, 255) << "just inside the upper edge";
}

}  // namespace
