/*
 * Keeps a set of catalogue names not yet made and draws from it on demand, registering each bitmap
 * with the graphics. Both routes, SupplyNamed for what the world shows and SupplyNext for the
 * rest, end in supply, which takes a name off the set before drawing it. SupplyNamed also queues
 * the names of renderers that may soon be shown, and SupplyNext serves that queue first.
 */
#include "content/sprites/sprite_supply.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "engine/core/world.h"
#include "engine/render/render_registry.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_dispatcher.h"

namespace Content {
namespace {

// The application's icons are named by their size ("icon/192"); the
// interface's icons ("icon/pause", "icon/close") are the scenes' own.
bool IsAppIcon(std::string_view name) {
  constexpr std::string_view kPrefix = "icon/";
  // all_of is true for an empty range, so a bare "icon/" is turned away here; otherwise it would
  // count as an application icon.
  if (!name.starts_with(kPrefix) || name.size() == kPrefix.size()) return false;
  name.remove_prefix(kPrefix.size());
  return std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

SpriteSupply::SpriteSupply(Engine::Graphics& graphics, SpriteCatalog catalog)
    : _graphics(graphics), _catalog(std::move(catalog)) {
  for (const std::string& name : _catalog.Names())
    if (!IsAppIcon(name)) _missing.insert(name);
}

bool SpriteSupply::supply(const std::string& wanted) {
  auto it = _missing.find(wanted);
  if (it == _missing.end()) return false;
  const std::string name = *it;  // wanted may be the entry erased here
  // Erased before the drawing, so a name that cannot be drawn is given up rather than tried again,
  // and the loops in SupplyNext come to an end.
  _missing.erase(it);
  std::optional<Engine::Bitmap> pixels = _catalog.Make(name);
  if (!pixels || pixels->Empty()) return false;
  _graphics.AddSprite(name, *pixels);
  return true;
}

std::set<std::string> SpriteSupply::ShownNames(Engine::World& world) {
  std::set<std::string> names;
  world.Rendering().Sprites.ForEach(
      [&](Engine::Component& c) { names.insert(static_cast<Engine::SpriteRenderer&>(c).Sprite); });
  for (Engine::Graphic* g : world.Ui().DrawOrder())
    if (auto* image = dynamic_cast<Engine::Image*>(g)) names.insert(image->Sprite);
  names.erase("");
  return names;
}

int SpriteSupply::SupplyNamed(Engine::World& world) {
  if (_missing.empty()) return 0;
  int made = 0;
  for (const std::string& name : ShownNames(world)) made += supply(name);
  // Templates' copies and hidden objects are likely next.
  world.ForEachObject([&](const Engine::GameObject& o) {
    for (const auto& c : o.Components())
      if (auto* r = Engine::ComponentAs<Engine::SpriteRenderer>(c.get()); r && _missing.count(r->Sprite))
        _soon.insert(r->Sprite);
  });
  return made;
}

bool SpriteSupply::SupplyNext() {
  // The queue may hold names SupplyNamed has made since; supply returns false for those and the
  // loop moves on.
  while (!_soon.empty()) {
    const std::string name = *_soon.begin();
    _soon.erase(_soon.begin());
    if (supply(name)) return true;
  }
  while (!_missing.empty())
    if (supply(*_missing.begin())) return true;
  return false;
}

void SpriteSupply::SupplyAll() {
  while (SupplyNext()) {
  }
}

}  // namespace Content
