/*
 * Checks that a world's scene reaches pixels through Graphics: textures, frames, screen captures
 * and rendering to a separate bitmap. The fixture joins a World and a SoftwareBackend with a
 * Graphics, and World::Frame reaches RenderFrame through OnRender, so a test sets up objects, runs
 * a frame and reads the backend's pixels. The last test has no Graphics and renders a bare world
 * straight to a bitmap.
 */
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/render/software_backend.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_rect.h"

namespace Engine {
namespace {

// A 40 x 80 screen, 4 pixels a world unit.
struct GraphicsTest : ::testing::Test {
  World world;
  SoftwareBackend backend;
  Graphics graphics{world, backend};

  GraphicsTest() {
    world.SetScreenSize({40, 80});
    GameObject* eye = world.CreateObject("Camera");
    eye->transform().SetPosition({0, 0, -10});
    auto* camera = eye->AddComponent<Camera>();
    // Half the view's height in world units: 20 units over 80 pixels give 4 pixels a unit.
    camera->OrthographicSize = 10;
    camera->BackgroundColor = {0, 0, 0, 1};
    world.OnRender = [this](World&) { graphics.RenderFrame(); };
  }
  // The block is centred on its position: at (0, 0) its 8 pixels span x 16 to 23 and y 36 to 43 on
  // the screen.
  SpriteRenderer* Block(Vector3 at, Color tint, const char* sprite = "white") {
    GameObject* o = world.CreateObject("Block");
    o->transform().SetPosition(at);
    auto* r = o->AddComponent<SpriteRenderer>();
    r->Sprite = sprite;
    r->Tint = tint;
    r->Size = {2, 2};  // 8 x 8 pixels
    return r;
  }
  void Frame() { world.Frame(1.0 / 60); }
};

TEST_F(GraphicsTest, TexturesAreMadeInTheBackendWithACopyKeptHere) {
  Bitmap pixels(3, 2, {1, 2, 3, 4});
  TextureId t = graphics.CreateTexture(pixels);
  ASSERT_NE(t, kNoTexture);
  ASSERT_NE(backend.Textures().Find(t), nullptr);
  EXPECT_EQ(graphics.TexturePixels(t)->pixels, pixels.pixels);
  EXPECT_EQ(graphics.TexturePixels(t), backend.Textures().Find(t)->pixels.get())
      << "a backend that keeps pixels shares the copy kept here";
  // The new pixels may differ in size from the old: 3 x 2 becomes 1 x 1 in both the backend and
  // the kept copy, under the same id.
  graphics.UpdateTexture(t, Bitmap(1, 1, {9, 9, 9, 9}));
  EXPECT_EQ(backend.Textures().Find(t)->pixels->width, 1);
  EXPECT_EQ(graphics.TexturePixels(t)->width, 1);
  graphics.DestroyTexture(t);
  EXPECT_EQ(backend.Textures().Find(t), nullptr);
  EXPECT_EQ(graphics.TexturePixels(t), nullptr);
}

TEST_F(GraphicsTest, IsFoundFromItsWorldWhileItLives) {
  EXPECT_EQ(Graphics::Of(world), &graphics);
  World other;
  EXPECT_EQ(Graphics::Of(other), nullptr);
  {
    // Declared before the Graphics so that it outlives it; leaving the scope ends the Graphics,
    // after which the world no longer finds it.
    NullRenderBackend none;
    Graphics second(other, none);
    EXPECT_EQ(Graphics::Of(other), &second);
  }
  EXPECT_EQ(Graphics::Of(other), nullptr);
}

TEST_F(GraphicsTest, EachFrameDrawsTheTintedSpritesThroughTheBackend) {
  graphics.AddSprite("white", Bitmap(4, 4, {255, 255, 255, 255}));
  Block({0, 0, 0}, {1, 0.5f, 0, 1});
  // Centred 4 pixels further right, it spans x 20 to 27, so x 18 shows the first block alone, 22
  // both and 26 the second alone. Where both lie, red is 255 * 127 / 255 = 127 and blue 255 * 128
  // / 255 = 128.
  Block({1, 0, 0}, {0, 0, 1, 0.5f})->SortingOrder = 1;  // half over the first
  Frame();
  const Bitmap& frame = backend.Frame();
  ASSERT_EQ(frame.width, 40);
  EXPECT_EQ(frame.At(18, 40), (Rgba8{255, 128, 0, 255}));
  EXPECT_EQ(frame.At(22, 40), (Rgba8{127, 64, 128, 255})) << "half blue over orange";
  EXPECT_EQ(frame.At(26, 40), (Rgba8{0, 0, 128, 255})) << "half blue over black";
  EXPECT_EQ(frame.At(2, 2), (Rgba8{0, 0, 0, 255}));
}

TEST_F(GraphicsTest, ScreenCapturesHoldTheLastFrameDrawnAndDrawLikeAnySprite) {
  graphics.AddSprite("white", Bitmap(4, 4, {255, 255, 255, 255}));
  SpriteRenderer* block = Block({0, 0, 0}, {1, 0, 0, 1});
  Frame();
  Bitmap drawn = backend.Frame();
  block->Tint = {0, 1, 0, 1};  // changed after the frame: not in the capture

  Sprite shot = graphics.CaptureScreenshotAsTexture();
  const Bitmap* pixels = graphics.TexturePixels(shot.Texture);
  ASSERT_NE(pixels, nullptr);
  EXPECT_EQ(pixels->pixels, drawn.pixels);
  EXPECT_EQ(shot.Rect, (Rect{0, 0, 40, 80}));

  // Shown full screen over everything, the capture gives the same picture.
  graphics.Sprites().Register("shot", shot);
  GameObject* canvas = world.CreateObject("Canvas");
  canvas->AddComponent<Canvas>();
  GameObject* image = world.CreateObject("Shot", canvas);
  image->AddComponent<UIRect>()->Fill();
  image->AddComponent<Image>()->Sprite = "shot";
  // The block is green by now, so a capture that failed to cover the screen would let green
  // through and the comparison below would fail.
  Frame();
  EXPECT_EQ(backend.Frame().pixels, drawn.pixels);

  graphics.DestroyTexture(shot.Texture);
  EXPECT_EQ(graphics.TexturePixels(shot.Texture), nullptr);
}

TEST_F(GraphicsTest, CaptureBeforeAnyFrameShowsTheSceneAsItStands) {
  Sprite shot = graphics.CaptureScreenshotAsTexture();
  ASSERT_NE(graphics.TexturePixels(shot.Texture), nullptr);
  EXPECT_EQ(graphics.TexturePixels(shot.Texture)->width, 40);
}

TEST_F(GraphicsTest, RendersTheSceneInSoftwareAtAnySize) {
  graphics.AddSprite("white", Bitmap(4, 4, {255, 255, 255, 255}));
  Block({0, 0, 0}, {0, 1, 0, 1});
  // Twice the screen's size gives 8 pixels a unit, so the block spans x 32 to 47: 40 + 7 is its
  // last column and 40 + 9 lies outside.
  Bitmap big = RenderWorldToBitmap(world, {80, 160});
  ASSERT_EQ(big.width, 80);
  EXPECT_EQ(big.At(40, 80), (Rgba8{0, 255, 0, 255}));
  EXPECT_EQ(big.At(40 + 9, 80), (Rgba8{0, 0, 0, 255})) << "twice the pixels: 16 pixels wide";
  EXPECT_EQ(big.At(40 + 7, 80), (Rgba8{0, 255, 0, 255}));
  EXPECT_TRUE(backend.Frame().Empty()) << "the backend's screen is untouched";
}

TEST(RenderWorldToBitmap, WorksForAWorldWithoutGraphics) {
  World world;
  world.SetScreenSize({20, 20});
  GameObject* eye = world.CreateObject("Camera");
  eye->transform().SetPosition({0, 0, -10});
  eye->AddComponent<Camera>()->OrthographicSize = 10;
  auto* r = world.CreateObject("Tile")->AddComponent<SpriteRenderer>();
  // A sprite name that is not registered still draws, as a plain rectangle in the tint. At 20
  // pixels for 20 units it covers 8 to 11 each way, so (10, 10) is red and (1, 1) background.
  r->Sprite = "not registered";
  r->Tint = {1, 0, 0, 1};
  r->Size = {4, 4};
  Bitmap b = RenderWorldToBitmap(world, world.ScreenSize());
  EXPECT_EQ(b.At(10, 10), (Rgba8{255, 0, 0, 255}));
  EXPECT_EQ(b.At(1, 1).r, 26) << "the camera's default background";
  EXPECT_EQ(Graphics::Of(world), nullptr);
}

}  // namespace
}  // namespace Engine
