#include "content/sprites/interface_sprites.h"

#include <algorithm>
#include <vector>

#include "content/sprites/shape_distance.h"
#include "content/sprites/sprite_paint.h"

namespace Content {
namespace {

// The gem in a unit square (0 to 1, y down): a table on top, the girdle across the
// widest line and the pavilion down to a point.
constexpr float TableTop = 0.16f, GirdleY = 0.40f, Culet = 0.92f;
constexpr float TableHalf = 0.22f, GirdleHalf = 0.46f, MidHalf = 0.18f;

struct Facet {
  std::vector<Point> corners;  // unit square
  Paint paint;
};

std::vector<Facet> Facets() {
  Paint deep = Hex(0x8E0C24), base = Hex(0xC8143C), bright = Hex(0xE8385A), light = Hex(0xFF7A93),
        shine = Hex(0xFFC2CE);
  float l = 0.5f - GirdleHalf, r = 0.5f + GirdleHalf, tl = 0.5f - TableHalf, tr = 0.5f + TableHalf;
  float ml = 0.5f - MidHalf, mr = 0.5f + MidHalf;
  return {
      {{{tl, TableTop}, {tr, TableTop}, {mr, GirdleY}, {ml, GirdleY}}, light},  // table
      {{{l, GirdleY}, {tl, TableTop}, {ml, GirdleY}}, shine},                   // upper left
      {{{tr, TableTop}, {r, GirdleY}, {mr, GirdleY}}, bright},                  // upper right
      {{{l, GirdleY}, {ml, GirdleY}, {0.5f, Culet}}, base},                     // lower left
      {{{ml, GirdleY}, {mr, GirdleY}, {0.5f, Culet}}, bright},                  // lower middle
      {{{mr, GirdleY}, {r, GirdleY}, {0.5f, Culet}}, deep},                     // lower right
  };
}

std::vector<Point> ToPixels(const std::vector<Point>& unit, Box box) {
  std::vector<Point> pixels;
  for (Point u : unit) pixels.push_back({box.left + u.x * box.width, box.top + u.y * box.height});
  return pixels;
}

// A four-pointed glint: a small star of two crossed thin diamonds.
void PaintSparkle(Engine::Bitmap& bitmap, Point centre, float size) {
  float thin = size * 0.18f;
  std::vector<Point> vertical{{centre.x, centre.y - size},
                              {centre.x + thin, centre.y},
                              {centre.x, centre.y + size},
                              {centre.x - thin, centre.y}};
  std::vector<Point> horizontal{{centre.x - size, centre.y},
                                {centre.x, centre.y - thin},
                                {centre.x + size, centre.y},
                                {centre.x, centre.y + thin}};
  Box around{centre.x - size, centre.y - size, 2 * size, 2 * size};
  for (const auto& arm : {vertical, horizontal})
    FillShape(
        bitmap, around, [&](Point p) { return PolygonDistance(p, arm); }, Paint{1, 1, 1, 0.95f});
}

}  // namespace

Engine::Bitmap MakeRuby(int width, int height) {
  Engine::Bitmap bitmap(width, height);
  Box box = Box::Of(bitmap).Inset(1);
  float l = 0.5f - GirdleHalf, r = 0.5f + GirdleHalf;
  std::vector<Point> outline = ToPixels(
      {{0.5f - TableHalf, TableTop}, {0.5f + TableHalf, TableTop}, {r, GirdleY}, {0.5f, Culet}, {l, GirdleY}}, box);
  // The whole gem in its darkest red first, so the seams between facets never show through.
  FillShape(
      bitmap, box, [&](Point p) { return PolygonDistance(p, outline); }, Hex(0x6E0A1C));
  float rim = std::max(1.0f, 0.025f * std::min(box.width, box.height));
  for (const Facet& facet : Facets()) {
    std::vector<Point> corners = ToPixels(facet.corners, box);
    // Each facet sits a hair inside the outline, leaving a dark rim around the gem.
    FillShape(
        bitmap, Bounds(corners),
        [&](Point p) { return std::max(PolygonDistance(p, corners), PolygonDistance(p, outline) + rim); }, facet.paint);
  }
  PaintSparkle(bitmap, {box.left + 0.36f * box.width, box.top + 0.25f * box.height}, 0.12f * box.width);
  return bitmap;
}

}  // namespace Content
