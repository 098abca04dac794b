// Every sprite the game names can be drawn, at the size asked for.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "content/gameplay_scene.h"
#include "content/sprites/sprite_catalog.h"
#include "engine/backend/device.h"
#include "engine/core/world.h"
#include "engine/files/stored_settings.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/graphic.h"
#include "game/gameplay/grid.h"
#include "game/services/config_loader.h"
#include "game/services/g.h"
#include "support/started_services.h"

namespace {

// Checks that sprite names lead to pictures with something visible in them. The plain tests build
// a catalogue from the shipped themes, from no themes or by hand, and pass names through
// ExpectDrawable, which looks up the entry, makes the bitmap and compares the sizes. The fixture
// goes the other way: it runs the real gameplay scene, collects the names its components carry and
// asks the catalogue for each one that is not empty.
Vesk::ThemeConfig ShippedThemes() {
  auto loaded = Vesk::LoadThemeConfig(Vesk::DefaultAssetDir());
  EXPECT_TRUE(loaded.Ok()) << loaded.Error();
  // A failed load is already reported above; the empty configuration lets the caller carry on
  // without reading a missing value.
  return loaded.Ok() ? loaded.Value() : Vesk::ThemeConfig{};
}

bool HasVisiblePixels(const Engine::Bitmap& bitmap) {
  for (const Engine::Rgba8& p : bitmap.pixels)
    if (p.a > 0) return true;
  return false;
}

// A failed ASSERT leaves only this helper, so the caller's loop goes on and one run can report
// several missing sprites.
void ExpectDrawable(const Content::SpriteCatalog& catalog, const std::string& name) {
  const Content::SpriteEntry* entry = catalog.Find(name);
  ASSERT_NE(entry, nullptr) << "no sprite is called '" << name << "'";
  std::optional<Engine::Bitmap> bitmap = catalog.Make(name);
  ASSERT_TRUE(bitmap) << name;
  EXPECT_EQ(bitmap->width, entry->Width) << name;
  EXPECT_EQ(bitmap->height, entry->Height) << name;
  EXPECT_TRUE(HasVisiblePixels(*bitmap)) << name << " is blank";
}

TEST(SpriteCatalog, DrawsEveryNameTheShippedThemesUse) {
  Vesk::ThemeConfig themes = ShippedThemes();
  Content::SpriteCatalog catalog = Content::SpriteCatalog::ForThemes(themes);
  for (const Data::Theme& theme : themes.Themes) {
    SCOPED_TRACE(theme.Id);
    // The set drops repeated names, so a sprite used for several numbers is drawn once per theme.
    for (const std::string& sprite : std::set(theme.Sprites.begin(), theme.Sprites.end()))
      ExpectDrawable(catalog, sprite);
    ExpectDrawable(catalog, theme.Thumbnail);
    ExpectDrawable(catalog, theme.BackgroundSprite);
  }
}

TEST(SpriteCatalog, DrawsTheRubyBurstBannerStripAndIcons) {
  // No themes are passed, so these names must come from the catalogue itself and not from a
  // theme's settings.
  Content::SpriteCatalog catalog = Content::SpriteCatalog::ForThemes({});
  for (const char* name : {"ruby", "burst", "particle", "banner", "strip_background", "icon/192", "icon/512"})
    ExpectDrawable(catalog, name);
  EXPECT_EQ(catalog.Find("icon/192")->Width, 192);
  EXPECT_EQ(catalog.Find("icon/512")->Height, 512);
}

TEST(SpriteCatalog, MakesAnyAskedSizeAndNothingForUnknownNamesOrEmptySizes) {
  Content::SpriteCatalog catalog = Content::SpriteCatalog::ForThemes({});
  std::optional<Engine::Bitmap> wide = catalog.Make("tile/rounded", 64, 32);
  ASSERT_TRUE(wide);
  EXPECT_EQ(wide->width, 64);
  EXPECT_EQ(wide->height, 32);
  // An unknown name and a size with a zero side both give an empty optional, not an empty bitmap.
  EXPECT_FALSE(catalog.Make("tile/triangle"));
  EXPECT_FALSE(catalog.Make("tile/rounded", 0, 32));
  EXPECT_FALSE(catalog.Has(""));
}

TEST(SpriteCatalog, TheFirstEntryUnderANameStays) {
  Content::SpriteCatalog catalog;
  catalog.Add("dot", {2, 2, [](int w, int h) { return Engine::Bitmap(w, h, {1, 2, 3, 4}); }});
  // Differs from the first entry in both size and colour, so the checks below can tell which of
  // the two was kept. A width of 2 and the pixel 1, 2, 3, 4 belong to the first.
  catalog.Add("dot", {3, 3, [](int w, int h) { return Engine::Bitmap(w, h, {9, 9, 9, 9}); }});
  ASSERT_TRUE(catalog.Make("dot"));
  EXPECT_EQ(catalog.Make("dot")->width, 2);
  EXPECT_EQ(catalog.Make("dot")->At(0, 0), (Engine::Rgba8{1, 2, 3, 4}));
  // The refused second entry must not leave its name in the list twice.
  EXPECT_EQ(catalog.Names(), std::vector<std::string>{"dot"});
}

// The gameplay scene with numbers on its board, drawn in the shipped default theme.
class GameplaySprites : public ::testing::Test {
 protected:
  // Brings up the shared services and then the scene. If the start fails, the ASSERT ends the
  // setup and the test body is skipped, though TearDown still runs.
  void SetUp() override {
    Engine::Result<Engine::Routine> init = G::Init(Vesk::DefaultAssetDir(), _settings, _device);
    ASSERT_TRUE(init.Ok()) << init.Error();
    // Init only hands back a routine; it has to run to its end before the scene is built on what
    // it prepares.
    TestSupport::RunToEnd(_world, init.Take());
    _world.SetScreenSize({1080, 1920});
    _world.RegisterScene("Gameplay", [](Engine::World& w) { Content::BuildGameplayScene(w); });
    _world.LoadScene("Gameplay");
    // One frame lets the new scene's components start before a test searches for them.
    _world.Frame(1.0 / 60);
  }
  // The services are reached through static calls, so what one test set up would otherwise carry
  // over into the next.
  void TearDown() override { G::Reset(); }

  // Gathers names from both kinds of component that show a sprite, those in the world and those in
  // the interface. A new kind would have to be added here, or its sprites would go unchecked.
  std::set<std::string> NamedSprites() const {
    std::set<std::string> names;
    for (auto* sprite : _world.FindObjectsOfType<Engine::SpriteRenderer>()) names.insert(sprite->Sprite);
    for (auto* image : _world.FindObjectsOfType<Engine::Image>()) names.insert(image->Sprite);
    return names;
  }

  TestSupport::DataFolder _data;
  Engine::InMemorySettings _settings;
  Engine::RecordingDevice _device;
  Engine::World _world;
};

TEST_F(GameplaySprites, EverySpriteOnScreenIsOneTheCatalogueDraws) {
  auto* grid = _world.FindObjectOfType<Gameplay::Grid>();
  ASSERT_NE(grid, nullptr);
  // Four different numbers, from 2 to 2048, side by side, so that several tile looks are on
  // screen. The root's present height is passed back in, which keeps the board where it is.
  grid->Load({{2, 0, 0}, {4, 1, 0}, {512, 2, 0}, {2048, 3, 0}}, {0, grid->Root->transform().LocalPosition().y});
  // The names are collected after this frame, once the loaded numbers have had a chance to take on
  // their sprites.
  _world.Frame(1.0 / 60);

  Content::SpriteCatalog catalog = Content::SpriteCatalog::ForThemes(G::ThemeConfig());
  std::set<std::string> names = NamedSprites();
  // Guards the loop below: without it, a board that showed no numbers would still pass.
  EXPECT_TRUE(names.count("tile/rounded")) << "the numbers wear the default theme's tiles";
  for (const std::string& name : names) {
    if (name.empty()) continue;  // an image with no sprite draws its tint alone
    EXPECT_TRUE(catalog.Has(name)) << "the scene names '" << name << "', which nothing draws";
  }
}

}  // namespace
