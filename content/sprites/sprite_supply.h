#pragma once
// Makes the catalogue's sprites into textures of a world's graphics as they
// are needed: the ones the scene draws first, then the rest one at a time,
// so that a slow machine (the browser) shows its first frame without waiting
// for pictures nobody sees yet. Each is drawn once at its own size and
// registered under the name scenes use.
#include <set>
#include <string>

#include "content/sprites/sprite_catalog.h"
#include "engine/render/graphics.h"

namespace Engine {
class World;
}

namespace Content {

class SpriteSupply {
 public:
  // The application's icons ("icon/192", "icon/512") are pictures for the
  // system, not for scenes, and are left out; the interface's icons
  // ("icon/pause", "icon/close", ...) are supplied like every other sprite.
  SpriteSupply(Engine::Graphics& graphics, SpriteCatalog catalog);

  // The sprites the world's shown renderers and interface images name: what
  // the next frame draws.
  static std::set<std::string> ShownNames(Engine::World& world);
  // Makes every missing sprite the world's shown renderers and interface
  // images name. Call it before the world is drawn. Returns how many were made.
  int SupplyNamed(Engine::World& world);
  // Makes one sprite not shown yet: first those of templates and hidden
  // renderers (their copies come soon), then the rest; false when none is left.
  bool SupplyNext();
  // Makes every sprite still missing.
  void SupplyAll();
  bool Done() const { return _missing.empty(); }
  std::size_t Remaining() const { return _missing.size(); }

 private:
  bool supply(const std::string& wanted);

  Engine::Graphics& _graphics;
  SpriteCatalog _catalog;
  std::set<std::string> _missing;
  std::set<std::string> _soon;  // named by templates or hidden renderers
};

}  // namespace Content
