// The game-over popup shows the picture taken when the run ended: drawn in
// software, the popup's picture area holds the captured screen, not the screen
// as it is now.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/render/graphics.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_rect.h"
#include "game/gameplay/grid.h"
#include "game/gameplay/screenshot.h"
#include "game/screens/popups/game_over.h"
#include "tests/app/support/run_fixture.h"

namespace RunTests {
namespace {

bool Near(Engine::Rgba8 a, Engine::Rgba8 b, int tolerance) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

class GameOverPicture : public RunFixture {};

TEST_F(GameOverPicture, ThePopupShowsTheScreenAsItWasWhenTheRunEnded) {
  StartRun("fill=0");
  // The world draws: frames go through a renderer, so the capture is the last frame drawn.
  Engine::NullRenderBackend none;
  Engine::Graphics graphics(World(), none);
  World().OnRender = [&graphics](Engine::World&) { graphics.RenderFrame(); };
  Engine::SpriteRenderer* board = Controller()->Grid->Background.Get();
  board->Tint = {0.9f, 0.1f, 0.1f, 1};
  Frames(2);
  GameOverNow();
  board->Tint = {0.1f, 0.1f, 0.9f, 1};  // the screen now is another
  Frames(1);

  const Gameplay::Screenshot* shot = Controller()->CurrentScreenshot().get();
  ASSERT_NE(shot, nullptr);
  ASSERT_NE(shot->Texture(), Engine::kNoTexture);
  const Engine::Bitmap* captured = shot->Pixels();
  ASSERT_NE(captured, nullptr);
  ASSERT_EQ(captured->width, 1080);
  ASSERT_EQ(captured->height, 1920);

  auto* popup = Find<Scenes::Popups::GameOver>("GameOver");
  EXPECT_EQ(popup->ScreenshotImage->Sprite, Scenes::Popups::GameOver::kScreenshotSprite);
  const Engine::ScreenRect area = popup->ScreenshotImage->gameObject()->GetComponent<Engine::UIRect>()->GetScreenRect();
  const Engine::Bitmap shown = Engine::RenderWorldToBitmap(World(), {1080, 1920});

  int samples = 0, matching = 0, red = 0;
  for (int i = 1; i < 10; ++i)
    for (int j = 1; j < 10; ++j) {
      const float u = i / 10.0f, v = j / 10.0f;  // v from the top
      const int sx = static_cast<int>(area.x + u * area.w);
      const int sy = 1920 - static_cast<int>(area.y + area.h - v * area.h);
      const Engine::Rgba8 want = captured->At(static_cast<int>(u * 1080), static_cast<int>(v * 1920));
      ++samples;
      matching += Near(shown.At(sx, sy), want, 40);
      red += want.r > 200 && want.b < 60;
      EXPECT_FALSE(Near(shown.At(sx, sy), {25, 25, 230, 255}, 40))
          << "today's board shows through at " << i << "," << j;
    }
  EXPECT_GT(red, samples / 4) << "the captured screen shows the red background somewhere";
  EXPECT_GE(matching, samples * 9 / 10) << "the picture area shows the captured screen";
  World().OnRender = nullptr;
}

// The board changes between two frames and the run ends in the next one (in
// the frame after, when that frame has no physics step): the picture is of
// the frame the run ended in, not of the one drawn before it (the old board;
// after a replay, the popup closing), whether frames are drawn or not.
TEST_F(GameOverPicture, ThePictureIsOfTheFrameTheRunEndedInNotTheOneDrawnBefore) {
  for (const bool drawing : {true, false})
    for (int phase = 0; phase < 3; ++phase) {
      SCOPED_TRACE(std::string(drawing ? "frames drawn" : "no frames drawn") + ", phase " + std::to_string(phase));
      drawFrames = drawing;
      StartRun("fill=0");
      Board(json::array({{{"x", 3}, {"y", 0}, {"value", 64}}}));
      Frames(2 + phase);
      Board(Column(0, kDeadlyDepth));
      for (int i = 0; i < 30 && Now() != State::GAMEOVER; ++i) Frames(1);
      ASSERT_EQ(Now(), State::GAMEOVER);
      const Engine::Bitmap* captured = Controller()->CurrentScreenshot()->Pixels();
      ASSERT_NE(captured, nullptr);
      const Engine::Bitmap now = Engine::RenderWorldToBitmap(World(), {captured->width, captured->height});
      const json cells = Report()["board"]["cells"];
      ASSERT_EQ(cells.size(), static_cast<size_t>(kDeadlyDepth));
      for (const json& cell : cells) {
        const int x = static_cast<int>(cell["sx"].get<double>()), y = static_cast<int>(cell["sy"].get<double>());
        EXPECT_TRUE(Near(captured->At(x, y), now.At(x, y), 24)) << "the number at " << cell.dump() << " is in it";
      }
    }
}

}  // namespace
}  // namespace RunTests

namespace RunTests {
namespace {

// WATCH is drawn on the picture's lower edge in its own colour on every frame
// of the panel's slide up, from out of sight to its place.
TEST_F(GameOverPicture, WatchRidesThePanelUpAndRestsOnThePicturesLowerEdge) {
  StartRun("fill=0");
  Die();
  Seconds(1.3);
  if (!Click("CloseBtn")) {
    Seconds(2.6);
    ASSERT_TRUE(Click("CloseBtn"));
  }
  const Engine::Rgba8 watchColour{51, 107, 199, 255};  // the colour of a button that goes elsewhere
  int framesSeen = 0, framesOutOfSight = 0;
  float lastY = -1e9f;
  for (int frame = 0; frame < 240; ++frame) {
    Frames(1);
    auto* popup = Find<Scenes::Popups::GameOver>("GameOver");
    if (!popup || !popup->gameObject()->ActiveInHierarchy()) continue;
    const Engine::ScreenRect watch = popup->WatchBtn->gameObject()->GetComponent<Engine::UIRect>()->GetScreenRect();
    EXPECT_GE(watch.y, lastY - 40) << "frame " << frame
                                   << ": the slide only rises (and settles back from its overshoot)";
    lastY = watch.y;
    if (watch.y + watch.h <= 0) {
      ++framesOutOfSight;
      continue;
    }
    const Engine::Bitmap shown = Engine::RenderWorldToBitmap(World(), {1080, 1920});
    // Left of the caption, inside the pill.
    const int x = static_cast<int>(watch.x + watch.w * 0.12f), y = 1920 - static_cast<int>(watch.y + watch.h / 2);
    if (y < 0 || y >= 1920) continue;
    ++framesSeen;
    EXPECT_TRUE(Near(shown.At(x, y), watchColour, 30)) << "frame " << frame;
  }
  EXPECT_GE(framesOutOfSight, 1) << "the slide starts out of sight";
  EXPECT_GT(framesSeen, 10);
  auto* popup = Find<Scenes::Popups::GameOver>("GameOver");
  const Engine::ScreenRect watch = popup->WatchBtn->gameObject()->GetComponent<Engine::UIRect>()->GetScreenRect();
  const Engine::ScreenRect picture =
      popup->ScreenshotImage->gameObject()->GetComponent<Engine::UIRect>()->GetScreenRect();
  EXPECT_LT(watch.y, picture.y);
  EXPECT_GT(watch.y + watch.h, picture.y) << "across the picture's lower edge";
}

}  // namespace
}  // namespace RunTests
