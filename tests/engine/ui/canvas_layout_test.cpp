/*
 * Checks where UI elements end up, from the bare arithmetic to the full path. The first tests call
 * the scale and rectangle functions directly with numbers worked out by hand. The later ones build
 * a canvas with nested elements, draw it, and compare the drawn rectangles with those used for hit
 * testing. The two sides measure y in opposite directions, so drawn rectangles are flipped by the
 * screen height before they are compared.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/world.h"
#include "engine/render/draw_list_builder.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_layout.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_dispatcher.h"
#include "engine/ui/ui_rect.h"

namespace Engine {
namespace {

// Allows a hundredth of a pixel per field, enough for float rounding but not for a misplaced
// element; the text names the failing case.
void ExpectRect(const ScreenRect& got, const ScreenRect& want, const char* what) {
  EXPECT_NEAR(got.x, want.x, 0.01f) << what;
  EXPECT_NEAR(got.y, want.y, 0.01f) << what;
  EXPECT_NEAR(got.w, want.w, 0.01f) << what;
  EXPECT_NEAR(got.h, want.h, 0.01f) << what;
}

TEST(CanvasLayout, ScalesFromTheReferenceResolutionByWidthHeightOrBetween) {
  struct Case {
    Vector2Int screen;
    float match, want;
  } cases[] = {
      {{1080, 1920}, 0.5f, 1},     {{540, 960}, 0, 0.5f},  // the same shape: every match agrees
      {{540, 960}, 1, 0.5f},       {{1080, 1080}, 0, 1},   // a square screen: width says 1,
      {{1080, 1080}, 1, 0.5625f},                          // height says 1080 / 1920,
      {{1080, 1080}, 0.5f, 0.75f},                         // halfway in log space: the geometric mean
      {{0, 0}, 0.5f, 1},                                   // no screen yet
  };
  // The scale is (width ratio)^(1 - match) * (height ratio)^match. For the square screen at 0.5
  // that is the square root of 1 * 0.5625, or 0.75. An empty screen gives 1 instead of a scale of
  // zero.
  for (const Case& c : cases)
    EXPECT_NEAR(CanvasScaleFactor({1080, 1920}, c.match, c.screen), c.want, 1e-5f)
        << c.screen.x << "x" << c.screen.y << " match " << c.match;
}

TEST(CanvasLayout, PlacesByAnchorsPivotPositionAndSizeDelta) {
  // Here y runs up from the bottom left. The anchors span a part of the parent, SizeDelta * scale
  // is added to that span, and the pivot point lands at the anchor plus position * scale. For the
  // corner case the pivot is at (0 + 10, 960 - 10), and a height of 50 below it puts the bottom at
  // 900.
  ScreenRect parent{0, 0, 540, 960};
  struct Case {
    const char* what;
    Vector2 anchorMin, anchorMax, pivot, position, sizeDelta;
    float scale;
    ScreenRect want;
  } cases[] = {
      {"centred, reference pixels halved",
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {0, 0},
       {200, 100},
       0.5f,
       {220, 455, 100, 50}},
      {"moved by its anchored position",
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {100, -200},
       {200, 100},
       0.5f,
       {270, 355, 100, 50}},
      {"top left corner, pivot there", {0, 1}, {0, 1}, {0, 1}, {20, -20}, {200, 100}, 0.5f, {10, 900, 100, 50}},
      {"stretched with a margin", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -40}, 0.5f, {10, 10, 520, 940}},
      {"a bar across the bottom", {0, 0}, {1, 0}, {0.5f, 0}, {0, 30}, {0, 120}, 0.5f, {0, 15, 540, 60}},
  };
  for (const Case& c : cases) {
    // The world is there to own the object; parent rectangle and scale are passed in, so no canvas
    // is needed.
    World world;
    UIRect* r = world.CreateObject("E")->AddComponent<UIRect>();
    r->AnchorMin = c.anchorMin, r->AnchorMax = c.anchorMax, r->Pivot = c.pivot;
    r->AnchoredPosition = c.position, r->SizeDelta = c.sizeDelta;
    ExpectRect(LayoutRect(*r, parent, c.scale), c.want, c.what);
  }
}

// The drawn interface and the hit test must agree on where things are, at
// every screen size.
TEST(CanvasLayout, DrawnWhereTheHitTestFindsItAtTwoScreenSizes) {
  // The first two screens have the reference shape, where the match makes no difference. At 900 x
  // 1200 the ratios are 0.833 and 0.625, and a match of 0.3 gives about 0.764.
  for (Vector2Int screen : {Vector2Int{1080, 1920}, Vector2Int{540, 960}, Vector2Int{900, 1200}}) {
    World world;
    world.SetScreenSize(screen);
    GameObject* canvas = world.CreateObject("Canvas");
    canvas->AddComponent<Canvas>()->MatchWidthOrHeight = 0.3f;
    canvas->AddComponent<UIRect>()->Fill();
    GameObject* panel = world.CreateObject("Panel", canvas);
    UIRect* pr = panel->AddComponent<UIRect>();
    // Stretched over the upper half of the canvas, so its size depends on the screen, while the
    // button below has both anchors in one corner and keeps a fixed size.
    pr->AnchorMin = {0, 0.5f}, pr->AnchorMax = {1, 1}, pr->SizeDelta = {-100, -60}, pr->AnchoredPosition = {10, -30};
    panel->AddComponent<Image>();
    GameObject* button = world.CreateObject("Button", panel);
    UIRect* br = button->AddComponent<UIRect>();
    br->AnchorMin = br->AnchorMax = {1, 0}, br->Pivot = {1, 0}, br->SizeDelta = {300, 120},
    br->AnchoredPosition = {-20, 20};
    button->AddComponent<Image>();

    NullRenderBackend backend;
    SpriteRegistry sprites;
    // No font is needed because this test draws no text.
    TextSystem text(backend, nullptr);
    DrawListBuilder builder(sprites, text);
    DrawList list;
    builder.Build(world, screen, list);
    ASSERT_EQ(list.commands.size(), 2u);
    // Same order as the commands: the panel is drawn before its child.
    UIRect* rects[] = {pr, br};
    for (int i = 0; i < 2; ++i) {
      ScreenRect hit = rects[i]->GetScreenRect();
      const Rect& d = list.commands[static_cast<std::size_t>(i)].dst;
      // The list measures y down to the top edge, the hit test up to the bottom edge, hence height
      // - y - h.
      ExpectRect({d.x, static_cast<float>(screen.y) - d.y - d.h, d.w, d.h}, hit, i ? "button" : "panel");
    }
    // The button keeps its reference size times the canvas scale.
    float k = CanvasScaleFactor({1080, 1920}, 0.3f, screen);
    EXPECT_NEAR(list.commands[1].dst.w, 300 * k, 0.01f);
    EXPECT_NEAR(list.commands[1].dst.h, 120 * k, 0.01f);
  }
}

// A zooming panel, a sliding one, a pulsing button: the transforms of an
// element's object and of those above it move and scale what is drawn, its
// text and borders with it, and the hit test finds it there and only there.
TEST(CanvasLayout, TransformsPlaceWhatIsDrawnAndWhereItIsHit) {
  // The panel's pivot is at (270, 480) and the button's centre 100 * 0.5 = 50 pixels to its right.
  // A panel at half size halves that offset too: the centre moves to 295 and the width to 100, so
  // x is 245. With the button at 1.2 the scales multiply, 200 * 0.5 * 1.2 = 120 wide, about the
  // same centre. A local position counts in reference pixels: -1000 is 500 pixels down.
  struct Case {
    const char* what;
    Vector3 panelScale, panelAt, buttonScale;
    ScreenRect drawn;  // the button, in pixels from the bottom left
  } cases[] = {
      // At rest the button is 200 x 100 pixels, its centre 50 pixels right of the screen's.
      {"at rest", {1, 1, 1}, {0, 0, 0}, {1, 1, 1}, {220, 430, 200, 100}},
      {"the panel at half its size, about its centre", {0.5f, 0.5f, 1}, {0, 0, 0}, {1, 1, 1}, {245, 455, 100, 50}},
      {"the panel overshooting", {1.1f, 1.1f, 1}, {0, 0, 0}, {1, 1, 1}, {215, 425, 220, 110}},
      {"the panel 1000 reference pixels down", {1, 1, 1}, {0, -1000, 0}, {1, 1, 1}, {220, -70, 200, 100}},
      {"the button pulsing inside a half-size panel", {0.5f, 0.5f, 1}, {0, 0, 0}, {1.2f, 1.2f, 1}, {235, 450, 120, 60}},
  };
  float restingText = 0;  // the letters' height in the button's, at rest
  for (const Case& c : cases) {
    World world;
    world.SetScreenSize({540, 960});
    GameObject* canvas = world.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<UIRect>()->Fill();
    GameObject* panel = world.CreateObject("Panel", canvas);
    panel->AddComponent<UIRect>()->SizeDelta = {800, 600};  // the pivot in the middle of the screen
    panel->transform().SetLocalScale(c.panelScale);
    panel->transform().SetLocalPosition(c.panelAt);
    GameObject* button = world.CreateObject("Button", panel);
    UIRect* rect = button->AddComponent<UIRect>();
    rect->SizeDelta = {400, 200};
    rect->AnchoredPosition = {100, 0};
    button->AddComponent<Image>();
    button->transform().SetLocalScale(c.buttonScale);
    GameObject* caption = world.CreateObject("Caption", button);
    caption->AddComponent<UIRect>()->Fill();
    Label* label = caption->AddComponent<Label>();
    label->Text = "GO";
    label->RaycastTarget = false;

    NullRenderBackend backend;
    SpriteRegistry sprites;
    TextSystem text(backend, DefaultFont());
    DrawListBuilder builder(sprites, text);
    DrawList list;
    builder.Build(world, world.ScreenSize(), list);
    ASSERT_GE(list.commands.size(), 3u) << c.what << ": the button and its two letters";
    const Rect& d = list.commands[0].dst;
    ExpectRect({d.x, 960 - d.y - d.h, d.w, d.h}, c.drawn, c.what);
    ExpectRect(rect->GetScreenRect(), c.drawn, c.what);
    // The letters stay inside the button, scaled with it.
    float glyphs = 0;
    // Command 0 is the button's image; the rest are letters, and the tallest stands for the text
    // size.
    for (std::size_t i = 1; i < list.commands.size(); ++i) {
      const Rect& g = list.commands[i].dst;
      EXPECT_GE(g.x, d.x) << c.what;
      EXPECT_LE(g.x + g.w, d.x + d.w) << c.what;
      EXPECT_GE(g.y, d.y) << c.what;
      EXPECT_LE(g.y + g.h, d.y + d.h) << c.what;
      glyphs = std::max(glyphs, g.h);
    }
    // The first case sets the measure for the others, so "at rest" has to stay first in the table.
    if (restingText == 0) restingText = glyphs / d.h;
    EXPECT_NEAR(glyphs / d.h, restingText, 0.01f) << c.what << ": the text scales with the button";

    Graphic* image = button->GetComponent<Image>();
    // Takes a point in the same bottom-left pixels as the table and looks for the button's image
    // anywhere among the hits, not just on top.
    auto hit = [&](Vector2 p) {
      std::vector<Graphic*> hits = world.Ui().RaycastAll(p);
      return std::find(hits.begin(), hits.end(), image) != hits.end();
    };
    // Points two pixels inside and outside the edges keep clear of rounding. For the panel moved
    // down this corner is at y = -68, below the screen, and still has to be hit.
    EXPECT_TRUE(hit({c.drawn.x + 2, c.drawn.y + 2})) << c.what << ": inside, at its corner";
    EXPECT_TRUE(hit({c.drawn.x + c.drawn.w - 2, c.drawn.y + c.drawn.h - 2})) << c.what;
    EXPECT_FALSE(hit({c.drawn.x - 2, c.drawn.y + c.drawn.h / 2})) << c.what << ": just left of it";
    EXPECT_FALSE(hit({c.drawn.x + c.drawn.w / 2, c.drawn.y + c.drawn.h + 2})) << c.what << ": just above it";
  }
}

}  // namespace
}  // namespace Engine
