#pragma once
// A gameplay scene drawn for real: the shipped configuration and themes, a
// player profile in a temporary folder, and every generated sprite loaded
// into the world's drawing, so a frame can be rendered and its pixels read.
#include <memory>

#include "board_fixture.h"
#include "content/sprites/sprite_catalog.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/render/render_backend.h"
#include "shipped_services.h"

namespace Testing {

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

  Engine::NullRenderBackend backend;
  Engine::Graphics graphics;
};

}  // namespace Testing
