// The headless screen: textures made on it, the world's drawing presented by
// the frame loop, and the presented frame drawn in software when asked.
#include <gtest/gtest.h>

#include "engine/backends/headless/headless_backend.h"
#include "engine/core/world.h"
#include "engine/loop/frame_loop.h"
#include "engine/loop/screen_renderer.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/render/software_renderer.h"
#include "engine/render/sprite_renderer.h"

namespace Engine {
namespace {

// Draws one list twice, through the video and through a SoftwareRenderer set up by hand, and
// expects the same pixels from both.
TEST(HeadlessVideo, DrawsThePresentedListByTheDrawingRules) {
  HeadlessVideo video({8, 4}, 1);
  EXPECT_TRUE(video.Frame().Empty()) << "nothing presented yet";
  TextureId red = video.Textures().CreateTexture(Bitmap(2, 2, {255, 0, 0, 255}), Sampling::Nearest);
  DrawList list;
  list.Reset({8, 4}, {0, 0, 255, 255});
  list.AddQuad({0, 0, 4, 4}, red, {0, 0, 2, 2}, {255, 255, 255, 255});
  // Half transparent over the blue background, so blending is compared too and not just plain
  // copying.
  list.AddRect({6, 0, 2, 2}, {0, 255, 0, 128});
  video.Present(list);
  list.commands.clear();  // the video keeps its own copy

  TextureStore same;
  // The list names its texture by id, so the second store must hold the same picture under the id
  // that the video gave out.
  same.Put(red, Bitmap(2, 2, {255, 0, 0, 255}), Sampling::Nearest);
  SoftwareRenderer reference(same);
  DrawList expected;
  expected.Reset({8, 4}, {0, 0, 255, 255});
  expected.AddQuad({0, 0, 4, 4}, red, {0, 0, 2, 2}, {255, 255, 255, 255});
  expected.AddRect({6, 0, 2, 2}, {0, 255, 0, 128});
  Bitmap want;
  reference.Execute(expected, want);
  EXPECT_EQ(video.Frame().pixels, want.pixels);
  // A pixel known without the reference: (1, 1) lies inside the 4 by 4 red quad. Two frames that
  // were equal but both wrong would fail here.
  EXPECT_EQ(video.Frame().At(1, 1), (Rgba8{255, 0, 0, 255}));
  EXPECT_EQ(video.PresentedFrames(), 1);
}

TEST(HeadlessVideo, TexturesChangeAndGoAway) {
  HeadlessVideo video({4, 4}, 1);
  TextureMaker& textures = video.Textures();
  TextureId a = textures.CreateTexture(Bitmap(1, 1, {1, 2, 3, 4}), Sampling::Bilinear);
  TextureId b = textures.CreateTexture(Bitmap(1, 1), Sampling::Bilinear);
  EXPECT_NE(a, kNoTexture);
  EXPECT_NE(a, b);
  // The id stays the same while the picture under it changes size, here from 1 by 1 to 3 by 1.
  textures.UpdateTexture(a, Bitmap(3, 1));
  EXPECT_EQ(video.Stored().Find(a)->pixels->width, 3);
  textures.DestroyTexture(a);
  // Destroying an id that is already gone does nothing, and the other texture stays.
  textures.DestroyTexture(a);
  EXPECT_EQ(video.Stored().Find(a), nullptr);
  EXPECT_NE(video.Stored().Find(b), nullptr);
}

// A world drawn through Graphics on the headless screen, as the app runs it.
TEST(HeadlessVideo, TheFrameLoopPresentsWhatTheWorldDrew) {
  World world;
  HeadlessOptions options;
  options.Screen = {20, 20};
  HeadlessBackend backend(std::move(options));
  ScreenRenderer screen(backend.GetVideo());
  Graphics graphics(world, screen, nullptr);
  // The world calls this back while the loop runs its frame. Without it nothing would be drawn to
  // the screen.
  world.OnRender = [&](World&) { graphics.RenderFrame(); };
  GameObject* eye = world.CreateObject("Camera");
  eye->transform().SetPosition({0, 0, -10});
  auto* camera = eye->AddComponent<Camera>();
  // The size is half the visible height: 10 units up and 10 down fill the 20 pixels.
  camera->OrthographicSize = 10;  // one pixel a unit
  camera->BackgroundColor = {0, 0, 0, 1};
  graphics.AddSprite("white", Bitmap(4, 4, {255, 255, 255, 255}));
  GameObject* block = world.CreateObject("Block");
  auto* sprite = block->AddComponent<SpriteRenderer>();
  sprite->Sprite = "white";
  sprite->Tint = {0, 1, 0, 1};
  // At the origin the block covers the middle of the screen, so pixel (10, 10) is green and the
  // corner shows the background.
  sprite->Size = {4, 4};
  FrameLoop loop(world, backend);

  loop.RunFrame();
  const Bitmap& frame = backend.GetVideo().Frame();
  ASSERT_EQ(frame.width, 20);
  EXPECT_EQ(frame.At(10, 10), (Rgba8{0, 255, 0, 255}));
  EXPECT_EQ(frame.At(1, 1), (Rgba8{0, 0, 0, 255}));

  // Eight units to the left moves the middle of the block from column 10 to column 2.
  block->transform().SetPosition({-8, 0, 0});
  loop.RunFrame();
  EXPECT_EQ(backend.GetVideo().Frame().At(10, 10), (Rgba8{0, 0, 0, 255})) << "each frame is drawn anew";
  EXPECT_EQ(backend.GetVideo().Frame().At(2, 10), (Rgba8{0, 255, 0, 255}));
}

}  // namespace
}  // namespace Engine
