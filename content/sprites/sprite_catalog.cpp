/*
 * Maps sprite names to a default size and a generator, and draws nothing until Make is called.
 * ForThemes registers the fixed sprites first and then each theme's own, and since the first entry
 * under a name stays, a theme cannot replace a fixed sprite. Generators run long after
 * registration, so their lambdas capture what they need by value. A second set records the names
 * worth making at start-up.
 */
#include "content/sprites/sprite_catalog.h"

#include "content/sprites/app_icon.h"
#include "content/sprites/effect_sprites.h"
#include "content/sprites/interface_sprites.h"
#include "content/sprites/theme_sprites.h"
#include "content/sprites/tile_sprites.h"
#include "game/gameplay/number_look.h"

namespace Content {
namespace {

constexpr int TileSize = 256;  // a tile spans about 200 pixels on a 1080-wide screen

void AddFixedSprites(SpriteCatalog& catalog) {
  for (TileShape shape : AllTileShapes) {
    catalog.Add(TileSpriteName(shape), {TileSize, TileSize, [shape](int w, int h) { return MakeTile(shape, w, h); }});
  }
  auto rounded = [](int w, int h) { return MakeTile(TileShape::Rounded, w, h); };
  // Names the scene templates give their cells before a theme has been applied.
  catalog.Add("cell_round", {TileSize, TileSize, rounded});
  catalog.Add("block", {TileSize, TileSize, rounded});
  catalog.AddMadeEarly("cell_slot", {TileSize, TileSize, [](int w, int h) { return MakeRoundedPanel(w, h, 0.2f); }});

  catalog.AddMadeEarly("ruby", {128, 128, MakeRuby});
  catalog.AddMadeEarly("burst", {256, 256, MakeBurst});
  catalog.AddMadeEarly("particle", {32, 32, MakeParticle});
  catalog.Add("banner", {512, 160, MakeBanner});
  catalog.AddMadeEarly("strip_background", {640, 144, MakeStripBackground});
  catalog.AddMadeEarly("board_background", {256, 256, [](int w, int h) { return MakeRoundedPanel(w, h, 0.06f); }});
  catalog.AddMadeEarly("button_round", {520, 180, MakePillButton});
  catalog.AddMadeEarly("top_cover", {16, 16, MakeSolid});
  catalog.AddMadeEarly("popup_panel", {720, 960, [](int w, int h) { return MakeRoundedPanel(w, h, 0.06f); }});
  catalog.AddMadeEarly("bar", {512, 48, [](int w, int h) { return MakeRoundedPanel(w, h, 0.5f); }});
  catalog.AddMadeEarly("icon/pause", {128, 128, MakePauseIcon});
  for (InterfaceIcon icon : AllInterfaceIcons())
    catalog.AddMadeEarly(InterfaceIconName(icon),
                         {128, 128, [icon](int w, int h) { return MakeInterfaceIcon(icon, w, h); }});
  for (int size : {192, 512}) {
    // The height is ignored: the icon is square, so asking for 100 by 50 still calls
    // MakeAppIcon(100).
    catalog.Add("icon/" + std::to_string(size), {size, size, [](int w, int) { return MakeAppIcon(w); }});
  }
}

// The rings of high values, for every tile sprite the theme names.
void AddTileRings(SpriteCatalog& catalog, const Data::Theme& theme) {
  for (const std::string& tile : theme.Sprites) {
    // A tile name that matches no known shape gets the rings of the rounded tile. Themes that
    // share a tile add the same ring names again, and Add drops the repeats.
    TileShape shape = TileShapeNamed(tile).value_or(TileShape::Rounded);
    for (int trip = 1; trip <= Gameplay::kMaxLadderTrip; ++trip)
      catalog.Add(Gameplay::MarkSpriteFor(tile, trip),
                  {TileSize, TileSize, [shape, trip](int w, int h) { return MakeTileRings(shape, trip, w, h); }});
  }
}

}  // namespace

SpriteCatalog SpriteCatalog::ForThemes(const Vesk::ThemeConfig& themes) {
  SpriteCatalog catalog;
  AddFixedSprites(catalog);
  for (const Data::Theme& theme : themes.Themes) {
    // Copied in: the catalogue may outlive the configuration it was made from.
    catalog.AddMadeEarly(theme.Thumbnail,
                         {256, 256, [theme](int w, int h) { return MakeThemeThumbnail(theme, w, h); }});
    catalog.Add(theme.BackgroundSprite, {270, 480, [theme](int w, int h) { return MakeThemeBackground(theme, w, h); }});
    AddTileRings(catalog, theme);
  }
  return catalog;
}

// An empty name is skipped, so a theme that leaves its background unnamed adds no entry for it.
void SpriteCatalog::Add(std::string name, SpriteEntry entry) {
  if (name.empty()) return;
  _entries.try_emplace(std::move(name), std::move(entry));
}

// The transparent comparator, std::less<>, lets a string_view be looked up without building a
// string. The pointer refers into the map and must not be used after the catalogue is gone.
const SpriteEntry* SpriteCatalog::Find(std::string_view name) const {
  auto found = _entries.find(name);
  return found == _entries.end() ? nullptr : &found->second;
}

std::optional<Engine::Bitmap> SpriteCatalog::Make(std::string_view name) const {
  const SpriteEntry* entry = Find(name);
  if (!entry) return std::nullopt;
  return entry->Generate(entry->Width, entry->Height);
}

// Sizes of zero or less are turned away here, before a generator can divide by them or scale its
// shapes to nothing.
std::optional<Engine::Bitmap> SpriteCatalog::Make(std::string_view name, int width, int height) const {
  const SpriteEntry* entry = Find(name);
  if (!entry || width <= 0 || height <= 0) return std::nullopt;
  return entry->Generate(width, height);
}

void SpriteCatalog::AddMadeEarly(std::string name, SpriteEntry entry) {
  // This check comes first so that a name already taken by a plain Add is not marked early on
  // behalf of an entry that would be dropped.
  if (Has(name)) return;
  // Must come before the call to Add, which moves the name away.
  _early.insert(name);
  Add(std::move(name), std::move(entry));
}

std::vector<std::string> SpriteCatalog::EarlyNames() const { return {_early.begin(), _early.end()}; }

std::vector<std::string> SpriteCatalog::Names() const {
  std::vector<std::string> names;
  for (const auto& [name, entry] : _entries) names.push_back(name);
  return names;
}

}  // namespace Content
