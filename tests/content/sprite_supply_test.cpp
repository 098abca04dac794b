// Sprites are made when the scene first needs them: the ones its renderers and
// shown images name at once, the rest one at a time, the system's icons never
// (the interface's icons, also under "icon/", like any other).
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "content/sprites/sprite_supply.h"
#include "engine/backend/render_backend.h"
#include "engine/core/world.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_rect.h"

namespace {

// Every maker but the blank one paints this one flat colour, so a test can recognise a made sprite
// by any pixel.
Engine::Bitmap Filled(int w, int h) { return Engine::Bitmap(w, h, {10, 20, 30, 255}); }

// Members are built in declaration order and destroyed in reverse, so graphics must stay after
// world and backend, and supply after graphics. Catalog() is static because it runs while the
// fixture's members are still being built.
struct SpriteSupplyTest : ::testing::Test {
  Engine::World world;
  Engine::NullRenderBackend backend;
  Engine::Graphics graphics{world, backend, nullptr};
  Content::SpriteSupply supply{graphics, Catalog()};

  static Content::SpriteCatalog Catalog() {
    Content::SpriteCatalog catalog;
    for (const char* name : {"tile", "cell", "panel", "hidden", "spare", "later"}) catalog.Add(name, {8, 6, Filled});
    catalog.Add("icon/192", {192, 192, Filled});
    catalog.Add("icon/pause", {8, 8, Filled});
    catalog.Add("icon/close", {8, 8, Filled});
    // A maker that returns an empty bitmap. The first test expects no sprite under this name, yet
    // still expects Done() after SupplyAll(), so an empty picture must not hold up the rest.
    catalog.Add("blank", {4, 4, [](int, int) { return Engine::Bitmap(); }});
    return catalog;
  }
  SpriteSupplyTest() {
    world.CreateObject("Tile")->AddComponent<Engine::SpriteRenderer>()->Sprite = "tile";
    // A template is not an object on show, so "cell" is left out of the first SupplyNamed() and
    // comes with the first SupplyNext() calls.
    world.CreateTemplate("Cell")->AddComponent<Engine::SpriteRenderer>()->Sprite = "cell";
    Engine::GameObject* canvas = world.CreateObject("Canvas");
    canvas->AddComponent<Engine::Canvas>();
    canvas->AddComponent<Engine::UIRect>()->Fill();
    for (const char* name : {"panel", "hidden", "icon/pause"}) {
      Engine::GameObject* o = world.CreateObject(name, canvas);
      o->AddComponent<Engine::UIRect>()->SizeDelta = {100, 100};
      o->AddComponent<Engine::Image>()->Sprite = name;
    }
    // An inactive image, unlike the inactive renderer below, gets no precedence: "hidden" is
    // absent after two SupplyNext() calls and arrives with the rest.
    world.FindObject("hidden")->SetActive(false);
    Engine::GameObject* later = world.CreateObject("Later");
    later->AddComponent<Engine::SpriteRenderer>()->Sprite = "later";
    later->SetActive(false);
  }
  std::set<std::string> Registered() {
    std::set<std::string> out;
    // Looks up a fixed list of names, so a name added to Catalog() must be added here too or the
    // set comparisons will not see it.
    for (const char* name :
         {"tile", "cell", "panel", "hidden", "spare", "later", "icon/192", "icon/pause", "icon/close", "blank"})
      if (graphics.Sprites().Find(name)) out.insert(name);
    return out;
  }
};

TEST_F(SpriteSupplyTest, WhatTheSceneShowsComesFirstThenWhatItWillShowThenTheRest) {
  // Three are on show: the renderer's "tile" and the active images' "panel" and "icon/pause".
  EXPECT_EQ(supply.SupplyNamed(world), 3);
  EXPECT_EQ(Registered(), (std::set<std::string>{"tile", "panel", "icon/pause"}));
  EXPECT_EQ(supply.SupplyNamed(world), 0) << "nothing is made twice";

  // The template's and the hidden renderer's, before the rest (in name order).
  EXPECT_TRUE(supply.SupplyNext());
  EXPECT_TRUE(supply.SupplyNext());
  EXPECT_EQ(Registered(), (std::set<std::string>{"tile", "panel", "icon/pause", "cell", "later"}));
  EXPECT_FALSE(supply.Done());
  supply.SupplyAll();
  EXPECT_TRUE(supply.Done());
  EXPECT_FALSE(supply.SupplyNext());
  EXPECT_EQ(Registered(),
            (std::set<std::string>{"tile", "cell", "panel", "hidden", "spare", "later", "icon/pause", "icon/close"}));
  // Ten catalogue entries less "icon/192" and "blank" leave eight, one texture for each registered
  // sprite.
  EXPECT_EQ(backend.LiveTextures(), 8);
}

TEST_F(SpriteSupplyTest, AnObjectShownLaterGetsItsSpriteThen) {
  supply.SupplyNamed(world);
  world.FindObject("Tile")->AddComponent<Engine::SpriteRenderer>()->Sprite = "spare";
  // Only "spare" is new; the three sprites from the first call are already registered and are not
  // counted again.
  EXPECT_EQ(supply.SupplyNamed(world), 1);
  EXPECT_NE(graphics.Sprites().Find("spare"), nullptr);
}

TEST_F(SpriteSupplyTest, ASpriteAtItsOwnSize) {
  supply.SupplyNamed(world);
  const Engine::Sprite* tile = graphics.Sprites().Find("tile");
  ASSERT_NE(tile, nullptr);
  // Width and height differ, so swapping them would fail here.
  EXPECT_EQ(tile->Rect, (Engine::Rect{0, 0, 8, 6}));
  const Engine::Bitmap* pixels = graphics.TexturePixels(tile->Texture);
  ASSERT_NE(pixels, nullptr);
  EXPECT_EQ(pixels->pixels.front(), (Engine::Rgba8{10, 20, 30, 255}));
}

}  // namespace
