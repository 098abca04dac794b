#pragma once
// A gameplay scene drawn for real: the shipped configuration and themes, a
// player profile in a temporary folder, and every generated sprite loaded
// into the world's drawing, so a frame can be rendered and its pixels read.
#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>
#include <tuple>

#include "board_fixture.h"
#include "content/sprites/sprite_catalog.h"
#include "engine/backend/render_backend.h"
#include "engine/render/bitmap.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "shipped_services.h"

namespace Testing {

// A box of pixels in a rendered picture, rows from the top, edges included.
struct Box {
  int x0, y0, x1, y1;
  bool Contains(int x, int y) const { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }
};

// The largest difference of one colour channel.
inline int Distance(Engine::Rgba8 a, Engine::Rgba8 b) {
  return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

// The colour most pixels of the box have.
inline Engine::Rgba8 MostCommon(const Engine::Bitmap& image, Box box) {
  std::map<std::tuple<int, int, int>, int> counts;
  for (int y = box.y0; y <= box.y1; ++y)
    for (int x = box.x0; x <= box.x1; ++x) {
      Engine::Rgba8 p = image.At(x, y);
      ++counts[{p.r, p.g, p.b}];
    }
  auto [r, g, b] = std::ranges::max_element(counts, {}, [](const auto& e) { return e.second; })->first;
  return {static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b), 255};
}

class ThemedBoard : public ShippedServices, public BoardFixture {
 public:
  explicit ThemedBoard(Engine::Vector2Int screen = {540, 960}) : BoardFixture({}, screen), graphics(world, backend) {
    Content::SpriteCatalog catalog = Content::SpriteCatalog::ForThemes(G::ThemeConfig());
    for (const std::string& name : catalog.Names()) graphics.AddSprite(name, *catalog.Make(name));
  }
  Engine::Bitmap Render() { return Engine::RenderWorldToBitmap(world, world.ScreenSize()); }
  // Where a world point lands in a rendered bitmap (rows from the top).
  Engine::Vector2Int PixelOf(Engine::Vector3 p) const {
    Engine::Vector3 s = world.MainCamera()->WorldToScreenPoint(p);
    return {static_cast<int>(s.x), world.ScreenSize().y - 1 - static_cast<int>(s.y)};
  }
  // The pixels of a box of this world size around a world point.
  Box BoxAround(Engine::Vector3 centre, Engine::Vector2 size) const {
    Engine::Vector2Int a = PixelOf({centre.x - 0.5f * size.x, centre.y + 0.5f * size.y, 0});
    Engine::Vector2Int b = PixelOf({centre.x + 0.5f * size.x, centre.y - 0.5f * size.y, 0});
    return {a.x, a.y, b.x, b.y};
  }
  // The pixels a cell's tile covers, `share` of its size around its centre.
  Box TileBox(const Gameplay::Cell& cell, float share) const {
    return BoxAround(cell.transform().Position(), cell.Size() * share);
  }

  Engine::NullRenderBackend backend;
  Engine::Graphics graphics;
};

}  // namespace Testing
