/*
 * Builds small scenes and checks the draw list made from them: where each quad lands, its colour
 * and clip, and the order of the commands. The fixture owns a world with one camera, and its Build
 * helper refills one shared list from the world's present state. Tests change the scene, call
 * Build, then read the list, often several times over. Screen coordinates have their origin at the
 * top left with y downwards, so a higher world y gives a smaller screen y.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list_builder.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_rect.h"

namespace Engine {
namespace {

// A 100 x 200 screen over a camera of orthographic size 5: 20 pixels a unit,
// the world origin at the screen's centre.
struct DrawListTest : ::testing::Test {
  // Declaration order matters: `text` is constructed from `backend`, and `builder` from `sprites`
  // and `text`, so each must come after what it is given.
  World world;
  NullRenderBackend backend;
  SpriteRegistry sprites;
  TextSystem text{backend, DefaultFont()};
  DrawListBuilder builder{sprites, text};
  DrawList list;
  Camera* camera = nullptr;

  DrawListTest() {
    world.SetScreenSize({100, 200});
    GameObject* eye = world.CreateObject("Camera");
    eye->transform().SetPosition({0, 0, -10});
    camera = eye->AddComponent<Camera>();
    // The view is twice this size in height, so 10 units span 200 pixels, which gives 20 pixels a
    // unit.
    camera->OrthographicSize = 5;
  }
  // `name` serves both as the object's name and as the sprite key. A key that was never registered
  // still draws, as a plain rectangle in the tint, so most tests need no sprite. This method hides
  // the type of the same name inside the tests, which is why they write Engine::Sprite.
  SpriteRenderer* Sprite(const char* name, Vector3 at, Color tint = {1, 1, 1, 1}, GameObject* parent = nullptr) {
    GameObject* o = world.CreateObject(name, parent);
    o->transform().SetLocalPosition(at);
    auto* r = o->AddComponent<SpriteRenderer>();
    r->Sprite = name;
    r->Tint = tint;
    return r;
  }
  // Returns the fixture's own list, which the next call overwrites. Copy whatever must be compared
  // across two builds.
  const DrawList& Build() {
    builder.Build(world, world.ScreenSize(), list);
    return list;
  }
};

TEST_F(DrawListTest, PlacesSpritesThroughTheCameraByTheirPivotAndScale) {
  Engine::Sprite centred;
  centred.Texture = 7;
  centred.Rect = {0, 0, 16, 16};
  sprites.Register("centred", centred);
  Engine::Sprite corner = centred;
  corner.Pivot = {0, 0};
  sprites.Register("corner", corner);
  Sprite("centred", {0, 0, 0});
  Sprite("corner", {1, 1, 0})->Size = {2, 1};
  SpriteRenderer* scaled = Sprite("centred", {-1, -2, 0});
  // With the camera at x = 0.5, world (-1, -2) lands at pixel (50 - 30, 100 + 40) = (20, 140). The
  // scale makes the quad 40 x 60 pixels, so its top left corner is (0, 110).
  scaled->gameObject()->transform().SetLocalScale({2, 3, 1});
  GameObject* parent = world.CreateObject("Parent");
  parent->transform().SetLocalPosition({1, 1, 0});
  parent->transform().SetLocalScale({2, 2, 1});
  // The parent's scale applies to the child's offset too: 1 + 2 * 0.5 = 2 across and 1 + 2 * -1 =
  // -1 up.
  Sprite("centred", {0.5f, -1, 0}, {1, 1, 1, 1}, parent);  // at (2, -1) in the world, 2 units wide
  camera->transform().SetPosition({0.5f, 0, -10});         // the view moves right: everything moves left 10 pixels

  Build();
  ASSERT_EQ(list.commands.size(), 4u);
  EXPECT_EQ(list.commands[3].dst, (Rect{60, 100, 40, 40}));
  EXPECT_EQ(list.commands[0].dst, (Rect{30, 90, 20, 20}));
  EXPECT_EQ(list.commands[1].dst, (Rect{60, 60, 40, 20})) << "the bottom left corner on the object";
  EXPECT_EQ(list.commands[2].dst, (Rect{0, 110, 40, 60}));
  EXPECT_EQ(list.commands[0].texture, 7u);
  EXPECT_EQ(list.commands[0].src, (Rect{0, 0, 16, 16}));
}

TEST_F(DrawListTest, SortsByLayerThenOrderThenFartherFirstThenCreation) {
  struct Case {
    int layer, order;
    float z;
  } made[] = {
      {0, 0, 0},   // 0
      {1, -5, 0},  // 1: a higher layer beats any order
      {0, 2, 0},   // 2
      {0, 0, 3},   // 3: farther than 0, so under it
      {0, 0, 0},   // 4: ties with 0, made later
      {-1, 9, 0},  // 5
  };
  int index = 0;
  for (const Case& c : made) {
    // The blue channel carries the index: index / 255 comes back as the same byte in the command's
    // colour, so the order can be read from the list.
    SpriteRenderer* r = Sprite("missing", {0, 0, c.z}, {0, 0, static_cast<float>(index++) / 255.0f, 1});
    r->SortingLayer = c.layer;
    r->SortingOrder = c.order;
  }
  Build();
  std::vector<int> order;
  for (const DrawCommand& c : list.commands) order.push_back(c.color.b);
  // Layer -1 comes first (5). In layer 0, order 0 gives the farther 3, then 0 and 4 by creation,
  // and order 2 follows (2). Layer 1 ends the list (1) despite its order of -5.
  EXPECT_EQ(order, (std::vector<int>{5, 3, 0, 4, 2, 1}));
}

// Each object but the first has one reason of its own not to be drawn, so a count above one means
// that some rule was missed.
TEST_F(DrawListTest, DrawsOnlyActiveEnabledRenderersOfThisWorldOnScreen) {
  Sprite("shown", {0, 0, 0});
  Sprite("disabled", {0, 0, 0})->SetEnabled(false);
  GameObject* hidden = world.CreateObject("Hidden");
  Sprite("child of inactive", {0, 0, 0}, {1, 1, 1, 1}, hidden);
  hidden->SetActive(false);
  Sprite("clear", {0, 0, 0}, {1, 1, 1, 0});
  // 40 units are 800 pixels to the right of the centre, far outside a screen 100 pixels wide.
  Sprite("off screen", {40, 0, 0});
  Sprite("", {0, 0, 0});  // no sprite named: nothing to draw
  world.CreateTemplate("Template")->AddComponent<SpriteRenderer>()->Sprite = "template";
  World other;
  other.CreateObject("Elsewhere")->AddComponent<SpriteRenderer>()->Sprite = "elsewhere";

  Build();
  ASSERT_EQ(list.commands.size(), 1u);
  EXPECT_EQ(list.commands[0].texture, kNoTexture) << "an unknown sprite is a plain rectangle";
}

TEST_F(DrawListTest, ARendererSwitchedBackOnIsDrawnAgainAndADestroyedOneNeverAgain) {
  SpriteRenderer* sprite = Sprite("sprite", {0, 0, 0});
  GameObject* words = world.CreateObject("Text");
  words->AddComponent<TextRenderer>()->Text = "7";
  Build();
  // Copied as a number because later builds refill the same list. It must exceed 1 to prove that
  // both the sprite and the text were drawn.
  const size_t both = list.commands.size();
  ASSERT_GT(both, 1u);
  sprite->SetEnabled(false);
  words->SetActive(false);
  EXPECT_TRUE(Build().commands.empty());
  sprite->SetEnabled(true);
  words->SetActive(true);
  EXPECT_EQ(Build().commands.size(), both);
  // One object goes through Destroy and the other through DestroyImmediate, so both ways out are
  // covered. The frame that follows lets a postponed destruction finish before the next build.
  world.Destroy(sprite->gameObject());
  world.DestroyImmediate(words);
  world.Frame(1.0 / 60);
  EXPECT_TRUE(Build().commands.empty());
}

TEST_F(DrawListTest, ClearsWithTheCameraBackground) {
  camera->BackgroundColor = {1, 0, 0, 1};
  Build();
  EXPECT_EQ(list.clearColor, (Rgba8{255, 0, 0, 255}));
  EXPECT_EQ(list.size, (Vector2Int{100, 200}));
  camera->SetEnabled(false);
  Sprite("unseen", {0, 0, 0});
  Build();
  // Without an enabled camera the clear colour falls back to opaque black instead of keeping the
  // red of the last build.
  EXPECT_EQ(list.clearColor, (Rgba8{0, 0, 0, 255}));
  EXPECT_TRUE(list.commands.empty()) << "no camera, no world";
}

TEST_F(DrawListTest, FindsACameraMadeAfterTheFirstFrame) {
  camera->gameObject()->SetActive(false);
  // This build runs while no camera is active. A builder that remembered that result would miss
  // the second camera.
  Build();
  GameObject* second = world.CreateObject("Second");
  second->AddComponent<Camera>()->BackgroundColor = {0, 1, 0, 1};
  Build();
  EXPECT_EQ(list.clearColor, (Rgba8{0, 255, 0, 255}));
}

TEST_F(DrawListTest, WorldTextSitsOnItsObjectInItsColourAndShrinksToItsBox) {
  GameObject* o = world.CreateObject("Text");
  o->transform().SetLocalPosition({1, 0, 0});  // screen x 70
  auto* t = o->AddComponent<TextRenderer>();
  t->Text = "1073741824";
  t->CharacterSize = 1;  // 20 pixels
  t->Tint = {0, 1, 0, 1};
  Build();
  // One command for each digit.
  ASSERT_EQ(list.commands.size(), 10u);
  // Bounds all the quads now in `list`, so it must be called again after each build. The start
  // values are inverted so that the first quad replaces them all; an empty list would give a
  // meaningless rectangle.
  auto extent = [&] {
    float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
    for (const DrawCommand& c : list.commands) {
      x0 = std::min(x0, c.dst.x), x1 = std::max(x1, c.dst.x + c.dst.w);
      y0 = std::min(y0, c.dst.y), y1 = std::max(y1, c.dst.y + c.dst.h);
    }
    return Rect{x0, y0, x1 - x0, y1 - y0};
  };
  Rect wide = extent();
  // The tolerance allows for glyph quads that do not fill their line evenly on both sides.
  EXPECT_NEAR(wide.x + wide.w * 0.5f, 70, 2);
  EXPECT_NEAR(wide.y + wide.h * 0.5f, 100, 2);
  EXPECT_GT(wide.w, 100) << "unbounded, it is wider than a unit";
  EXPECT_EQ(list.commands[0].color, (Rgba8{0, 255, 0, 255}));

  t->BoxSize = {2, 1};  // 40 x 20 pixels
  Build();
  Rect boxed = extent();
  // Two units are 40 pixels, so the text must lie between 50 and 90 about x = 70, with half a
  // pixel to spare.
  EXPECT_LE(boxed.w, 40.5f);
  EXPECT_GE(boxed.x, 50 - 0.5f);
  EXPECT_LE(boxed.x + boxed.w, 90.5f);
}

// A mask's clip is its object's rectangle on screen (scaled, rounded by a
// share of its longer side) and applies to its contents' renderers, text
// included, deep down; the rest of the world and a switched-off mask clip nothing.
TEST_F(DrawListTest, RenderersUnderAMasksContentsCarryItsClip) {
  GameObject* board = world.CreateObject("Board");
  board->transform().SetLocalPosition({1, 2, 0});
  GameObject* maskObject = world.CreateObject("Mask", board);
  maskObject->transform().SetLocalScale({2, 4, 1});
  GameObject* contents = world.CreateObject("Contents", board);
  auto* mask = maskObject->AddComponent<SpriteMask>();
  // The contents are a sibling of the mask's object, not its child, so the mask's 2 x 4 scale
  // shapes the clip without stretching what it clips.
  mask->Contents = contents;
  mask->Size = {1.5f, 1};
  mask->CornerFraction = 0.1f;
  GameObject* cell = world.CreateObject("Cell", contents);
  Sprite("inside", {0, 0, 0}, {1, 1, 1, 1}, cell);
  auto* digits = world.CreateObject("Digits", cell)->AddComponent<TextRenderer>();
  digits->Text = "8";
  Sprite("outside", {0, 0, 0}, {1, 1, 1, 1}, board);

  Build();
  ASSERT_EQ(list.clips.size(), 1u);
  // 3 x 4 units about (1, 2): 60 x 80 pixels about (70, 60).
  EXPECT_EQ(list.clips[0].rect, (Rect{40, 20, 60, 80}));
  EXPECT_FLOAT_EQ(list.clips[0].radius, 8) << "a tenth of its longer side";
  ASSERT_GE(list.commands.size(), 3u);
  int clipped = 0, whole = 0;
  // The conditional picks which counter to increase. Clip 0 is the only clip in the list.
  for (const DrawCommand& c : list.commands) (c.clip == 0 ? clipped : whole) += 1;
  EXPECT_EQ(whole, 1) << "the sprite beside the contents";
  EXPECT_EQ(clipped, static_cast<int>(list.commands.size()) - 1) << "the cell's sprite and its digit";

  mask->SetEnabled(false);
  Build();
  EXPECT_TRUE(list.clips.empty());
  // The commands must drop their index together with the clip, or they would point into an empty
  // list.
  for (const DrawCommand& c : list.commands) EXPECT_EQ(c.clip, DrawCommand::kNoClip);
}

TEST_F(DrawListTest, TheInterfaceDrawsOverTheWorldCanvasesBySortingOrder) {
  Sprite("world", {0, 0, 0});
  auto canvasWith = [&](const char* name, int order, Color tint) {
    GameObject* c = world.CreateObject(name);
    // The canvas with the higher order is made first, so creation order alone would put blue under
    // green and fail the test. The order of -1 also shows that a negative value does not put a
    // canvas beneath the world.
    c->AddComponent<Canvas>()->SortingOrder = order;
    c->AddComponent<UIRect>()->Fill();
    GameObject* panel = world.CreateObject("Panel", c);
    panel->AddComponent<UIRect>()->Fill();
    panel->AddComponent<Image>()->Tint = tint;
  };
  canvasWith("Top", 5, {0, 0, 1, 1});
  canvasWith("Bottom", -1, {0, 1, 0, 1});
  Build();
  // One command for the sprite and one for each Image. The canvases and their rectangles draw
  // nothing themselves.
  ASSERT_EQ(list.commands.size(), 3u);
  EXPECT_EQ(list.commands[0].color, (Rgba8{255, 255, 255, 255}));
  EXPECT_EQ(list.commands[1].color, (Rgba8{0, 255, 0, 255}));
  EXPECT_EQ(list.commands[2].color, (Rgba8{0, 0, 255, 255}));
  EXPECT_EQ(list.commands[2].dst, (Rect{0, 0, 100, 200}));
}

}  // namespace
}  // namespace Engine
