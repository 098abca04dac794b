// Every picture the menu and its popups name is one the sprite catalogue draws.
#include <gtest/gtest.h>

#include <set>

#include "content/sprites/sprite_catalog.h"
#include "engine/ui/graphic.h"
#include "support/front_fixture.h"

namespace FrontTests {
namespace {

using FrontSprites = FrontFixture;

TEST_F(FrontSprites, EverySpriteOfTheMenuAndItsPopupsIsDrawn) {
  Boot();
  Profile().AddRuby(10);
  std::set<std::string> named;
  auto collect = [&] {
    for (Engine::Image* image : world->FindObjectsOfType<Engine::Image>()) named.insert(image->Sprite);
  };
  collect();
  ASSERT_TRUE(Click("SettingBtn"));
  ASSERT_TRUE(Click("SoundToggle"));  // the "off" icons too
  ASSERT_TRUE(Click("VibrateToggle"));
  collect();
  for (const char* popup : {"Theme", "Messagebox", "Rating"}) {
    Manager().Popup(popup, false);
    Frames(1);
    collect();
    Manager().Close(false);
  }
  const Content::SpriteCatalog catalog = Content::SpriteCatalog::ForThemes(Themes());
  EXPECT_TRUE(named.count("icon/sound_off") && named.count("icon/vibrate_off") && named.count("ruby"));
  for (const std::string& name : named) {
    if (name.empty()) continue;  // a plain tinted panel
    EXPECT_TRUE(catalog.Has(name)) << "'" << name << "' is named but nothing draws it";
  }
}

}  // namespace
}  // namespace FrontTests
