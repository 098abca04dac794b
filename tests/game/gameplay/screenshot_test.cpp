// The run's-end picture is drawn a band per frame after it is taken, and is
// whole and unchanged by what happens meanwhile whenever it is first asked for.
#include "game/gameplay/screenshot.h"

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/render/software_backend.h"
#include "engine/render/sprite_renderer.h"

namespace Gameplay {
namespace {

// A 54 x 90 screen (three rows a frame) with a camera and a few tinted, textured blocks.
struct ScreenshotTest : ::testing::Test {
  Engine::World world;
  Engine::SoftwareBackend backend;
  Engine::Graphics graphics{world, backend};
  Engine::SpriteRenderer* block = nullptr;

  ScreenshotTest() {
    world.SetScreenSize({54, 90});
    Engine::GameObject* eye = world.CreateObject("Camera");
    eye->transform().SetPosition({0, 0, -10});
    auto* camera = eye->AddComponent<Engine::Camera>();
    camera->OrthographicSize = 10;
    camera->BackgroundColor = {0.1f, 0.2f, 0.3f, 1};
    Engine::Bitmap ramp(5, 3);
    for (int x = 0; x < 5; ++x)
      for (int y = 0; y < 3; ++y)
        ramp.At(x, y) = {static_cast<std::uint8_t>(50 * x), static_cast<std::uint8_t>(80 * y), 200,
                         static_cast<std::uint8_t>(255 - 40 * x)};
    graphics.AddSprite("ramp", ramp);
    for (int i = 0; i < 4; ++i) {
      auto* r = world.CreateObject("Block")->AddComponent<Engine::SpriteRenderer>();
      r->gameObject()->transform().SetPosition({-3.0f + 2.1f * i, 6.0f - 4.3f * i, 0});
      r->Sprite = "ramp";
      r->Tint = {1, 0.8f, 0.6f, 1};
      r->Size = {3.3f, 5.7f};
      block = r;
    }
  }
  // What drawing the scene at once gives now.
  Engine::Bitmap OneShot() { return graphics.RenderToBitmap(world.ScreenSize()); }
};

TEST_F(ScreenshotTest, IsDrawnOverFramesAndComesOutAsThePictureTakenAtOnce) {
  for (const int framesBeforeAsked : {0, 1, 7, Screenshot::kFramesToDraw - 1, Screenshot::kFramesToDraw}) {
    SCOPED_TRACE(testing::Message() << framesBeforeAsked << " frames before it is asked for");
    const Engine::Bitmap want = OneShot();
    std::shared_ptr<Screenshot> shot = Screenshot::Capture(world);
    EXPECT_EQ(shot->Width(), 54);
    EXPECT_EQ(shot->Height(), 90);
    // Meanwhile the scene changes and so do the pixels of its texture.
    block->Tint = {0, 1, 0, 1};
    graphics.AddSprite("ramp", Engine::Bitmap(2, 2, {255, 0, 0, 255}));
    const std::size_t texturesBefore = backend.Textures().Count();
    for (int frame = 0; frame < framesBeforeAsked; ++frame) {
      EXPECT_TRUE(shot->InProgress()) << "frame " << frame;
      Screenshot::DrawAhead(world);
    }
    EXPECT_EQ(shot->InProgress(), framesBeforeAsked < Screenshot::kFramesToDraw);
    EXPECT_EQ(backend.Textures().Count(), texturesBefore + (shot->InProgress() ? 0 : 1))
        << "the texture is made once the picture is whole, never before";
    ASSERT_NE(shot->Texture(), Engine::kNoTexture);
    EXPECT_FALSE(shot->InProgress());
    const Engine::Bitmap* got = shot->Pixels();
    ASSERT_NE(got, nullptr);
    EXPECT_EQ(got->width, want.width);
    EXPECT_TRUE(got->pixels == want.pixels);
    EXPECT_EQ(backend.Textures().Find(shot->Texture())->pixels.get(), got) << "shown as drawn, not copied";
    // Back to the scene of the next round.
    block->Tint = {1, 0.8f, 0.6f, 1};
    Engine::Bitmap ramp(5, 3, {120, 40, 220, 255});
    graphics.AddSprite("ramp", ramp);
  }
}

TEST_F(ScreenshotTest, ADestroyedPictureIsDrawnNoFurtherAndShowsNothing) {
  std::shared_ptr<Screenshot> first = Screenshot::Capture(world);
  std::shared_ptr<Screenshot> second = Screenshot::Capture(world);
  Screenshot::DrawAhead(world);
  first->Destroy();
  for (int frame = 0; frame < Screenshot::kFramesToDraw; ++frame) Screenshot::DrawAhead(world);
  EXPECT_EQ(first->Texture(), Engine::kNoTexture);
  EXPECT_EQ(first->Pixels(), nullptr);
  EXPECT_FALSE(second->InProgress()) << "the other picture is still drawn to its end";
  EXPECT_NE(second->Texture(), Engine::kNoTexture);
  const Engine::TextureId texture = second->Texture();
  second.reset();
  EXPECT_EQ(backend.Textures().Find(texture), nullptr) << "its texture goes with it";
  Screenshot::DrawAhead(world);  // nothing left to draw
}

}  // namespace
}  // namespace Gameplay
