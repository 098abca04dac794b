// The pictures that would drop a frame the first time something shows them
// are made with the first frame: opening the shop or a popup later makes
// none. Without frames, the first picture of a run's end also makes what
// copies of templates show, so no later run adds one for good.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/game_app.h"
#include "app/runner/runner_protocol.h"
#include "engine/core/log.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/screenshot.h"
#include "support/booted_game.h"
#include "support/temp_dir.h"
#include "tests/app/support/run_fixture.h"

namespace {
using nlohmann::json;

struct Booted {
  TestSupport::TempDir temp;
  std::unique_ptr<App::GameApp> app;
  std::unique_ptr<App::RunnerSession> session;

  explicit Booted(bool drawFrames) {
    Engine::Log::SetEcho(false);
    App::GameOptions options;
    options.Seed = 3;
    options.Screen = {540, 960};
    options.DataDir = temp / "data";
    options.AssetDir = UPSHOT_SOURCE_DIR "/assets";
    options.DrawFrames = drawFrames;
    Engine::Result<std::unique_ptr<App::GameApp>> started = App::GameApp::Start(options);
    EXPECT_TRUE(started.Ok()) << started.Error();
    if (started) app = started.Take();
    if (!app) return;
    EXPECT_EQ(TestSupport::RunUntilBooted(*app), "Menu");
    app->RunFrames(2);
    session = std::make_unique<App::RunnerSession>(*app);
  }
  json Send(const json& request) {
    bool quit = false;
    return session->Handle(request.dump(), quit);
  }
};

TEST(GameDrawing, TheShopAndAPopupOpenWithPicturesMadeAtStartUp) {
  Booted game(true);
  ASSERT_TRUE(game.app);
  App::GameApp* app = game.app.get();
  auto send = [&](const json& request) { return game.Send(request); };
  // The run's first frame makes the theme's tiles, cheap at the size of one.
  const struct {
    const char* button;
    bool makesNone;
  } steps[] = {
      {"ThemeBtn", true}, {"ThemeCloseBtn", true}, {"PlayBtn", false}, {"StartBtn", false}, {"PauseBtn", true}};
  for (const auto& step : steps) {
    const int before = app->Drawing().SpritesMade();
    ASSERT_TRUE(send({{"cmd", "click"}, {"name", step.button}})["ok"]) << step.button;
    send({{"cmd", "frames"}, {"n", 40}});
    if (step.makesNone) {
      EXPECT_EQ(app->Drawing().SpritesMade(), before) << "a picture was made on first showing, after " << step.button;
    }
  }
}

TEST(GameDrawing, WithoutFramesTheFirstPictureMakesWhatTemplatesShow) {
  Booted game(false);
  ASSERT_TRUE(game.app);
  game.Send({{"cmd", "click"}, {"name", "PlayBtn"}});
  game.Send({{"cmd", "frames"}, {"n", 30}});
  game.Send({{"cmd", "click"}, {"name", "StartBtn"}});
  json column = json::array();
  for (int y = 0; y < 8; ++y) column.push_back({{"x", 0}, {"y", y}, {"value", y % 2 ? 4 : 2}});
  game.Send({{"cmd", "set-board"}, {"cells", column}});
  game.Send({{"cmd", "frames"}, {"n", 120}});
  ASSERT_GT(game.app->Drawing().SpritesMade(), 0) << "the run's end drew no picture";
  // A merge's burst: not on the board when the run ended.
  const int made = game.app->Drawing().SpritesMade();
  EXPECT_NE(game.app->Drawing().Graphics().Sprites().Find("burst"), nullptr);
  EXPECT_EQ(game.app->Drawing().SpritesMade(), made) << "the burst was made only when first asked for";
}

// The run's-end picture is drawn over the frames after the run ends, a band
// each, and is whole well before the offer and the game over ask for it.
class RunEndPicture : public RunTests::RunFixture {};

TEST_F(RunEndPicture, IsDrawnOverTheFramesAfterTheRunEnds) {
  StartRun("fill=0");
  Die();
  const std::shared_ptr<Gameplay::Screenshot> shot = Controller()->CurrentScreenshot();
  ASSERT_NE(shot, nullptr);
  int frames = 0;
  for (; frames < 60 && shot->InProgress(); ++frames) Frames(1);
  EXPECT_FALSE(shot->InProgress());
  EXPECT_GE(frames, Gameplay::Screenshot::kFramesToDraw - 2) << "drawn in bands, not at once";
  EXPECT_LE(frames, Gameplay::Screenshot::kFramesToDraw);
  EXPECT_TRUE(Popups().empty()) << "done before the offer shows";
}

}  // namespace
