// Starting the game in this process: several runs one after another must be
// the runs fresh processes would make, and a seed fixes everything random.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/game_app.h"
#include "app/runner/runner_protocol.h"
#include "engine/core/world.h"
#include "engine/tween/node_tweens.h"
#include "game/services/g.h"
#include "support/booted_game.h"
#include "support/temp_dir.h"

namespace {
namespace fs = std::filesystem;
using nlohmann::json;

// Games are started one after another in this process, each with its own options, and what they
// leave behind is compared. Start boots a game on a given seed and data folder; Play and ShakePath
// then drive it to the menu and return plain values that outlive it. Comparing those values shows
// whether a seed repeats a run, while the other tests look at the profile, settings, quit and
// pointer events of a running game.
class GameAppTest : public ::testing::Test {
 public:
  // An empty seed leaves the choice to the game, which reports it through Seed(). A failed start
  // is recorded as a test failure and gives back null.
  std::unique_ptr<App::GameApp> Start(std::optional<uint64_t> seed, const fs::path& data) {
    App::GameOptions options;
    options.Seed = seed;
    options.DataDir = data;
    options.AssetDir = UPSHOT_SOURCE_DIR "/assets";
    Engine::Result<std::unique_ptr<App::GameApp>> started = App::GameApp::Start(options);
    EXPECT_TRUE(started.Ok()) << started.Error();
    std::unique_ptr<App::GameApp> app = started ? started.Take() : nullptr;
    return app;
  }
  // A few shots with the game's own numbers; the board they leave.
  static json Play(App::GameApp& app) {
    App::RunnerSession session(app);
    auto send = [&](const json& request) {
      bool quit = false;
      return session.Handle(request.dump(), quit);
    };
    // A new player boots into the menu, and its play button leads to the run.
    EXPECT_TRUE(TestSupport::RunUntilScene(app, "Menu"));
    send({{"cmd", "click"}, {"name", "PlayBtn"}});
    send({{"cmd", "frames"}, {"n", 1}});
    send({{"cmd", "click"}, {"name", "StartBtn"}});
    // Read only once the run has started; the column and shooting positions taken here serve all
    // six shots.
    json board = send({{"cmd", "state"}})["board"];
    for (int shot = 0; shot < 6; ++shot) {
      // Shots 0 to 4 go into columns 0 to 4, and shot 5 wraps round to column 0.
      json x = board["columnScreenX"][shot % 5], y = board["shootScreenY"];
      send({{"cmd", "press"}, {"x", x}, {"y", y}});
      send({{"cmd", "frames"}, {"n", 1}});
      send({{"cmd", "release"}, {"x", x}, {"y", y}});
      send({{"cmd", "frames"}, {"n", 40}});
    }
    json state = send({{"cmd", "state"}});
    return {state["board"]["cells"], state["current"]};
  }
  // Where a shaken object goes, frame by frame.
  static std::vector<float> ShakePath(App::GameApp& app) {
    // In the menu: the first scene, and whatever is made in it, goes within frames.
    EXPECT_TRUE(TestSupport::RunUntilScene(app, "Menu"));
    Engine::GameObject* o = app.World().CreateObject("Shaken");
    Engine::Tweens::ShakePosition(o, 0.5f, 1.0f, 10, 90, false);
    std::vector<float> path;
    for (int i = 0; i < 20; ++i) {
      app.RunFrames(1);
      // Both axes are kept, so 20 frames give 40 numbers to compare.
      path.push_back(o->transform().LocalPosition().x);
      path.push_back(o->transform().LocalPosition().y);
    }
    return path;
  }

  TestSupport::TempDir temp;
};

TEST_F(GameAppTest, ShakesTakeTheirRandomnessFromTheRunsSeed) {
  // Each game lives in its own block so that it is destroyed before the next one starts, and each
  // has a fresh folder, so the seed is the only input meant to differ.
  std::vector<float> first, again, other;
  {
    auto app = Start(1, temp / "a");
    first = ShakePath(*app);
  }
  {
    auto app = Start(1, temp / "b");
    again = ShakePath(*app);
  }
  {
    auto app = Start(2, temp / "c");
    other = ShakePath(*app);
  }
  // Exact equality of the floats is intended: the same seed must give the same path, not merely a
  // similar one.
  EXPECT_EQ(first, again);
  EXPECT_NE(first, other);
}

TEST_F(GameAppTest, TheSeedReportedForARunWithoutOneReplaysIt) {
  {
    auto earlier = Start(7, temp / "earlier");
    Play(*earlier);  // leaves the game's generator somewhere in its stream
  }
  uint64_t seed = 0;
  json unseeded, replayed;
  {
    auto app = Start(std::nullopt, temp / "unseeded");
    // The seed has to be copied out here, because the game is gone by the time the second run
    // needs it.
    seed = app->Seed();
    unseeded = Play(*app);
  }
  {
    auto app = Start(seed, temp / "replayed");
    replayed = Play(*app);
  }
  // Had the second run simply carried on with the earlier game's seed, it would be 7 here, and the
  // replay below could match for the wrong reason.
  EXPECT_NE(seed, 7u);
  EXPECT_EQ(unseeded, replayed);
}

TEST_F(GameAppTest, EachRunKeepsItsFilesInItsOwnDataDirectory) {
  for (const char* name : {"first", "second"}) {
    auto app = Start(3, temp / name);
    ASSERT_TRUE(TestSupport::RunUntilScene(*app, "Menu"));
    // No frame runs between this change and the check below, so the profile's file must exist
    // without waiting for a later frame.
    app->Profile()->AddRuby(5);
    EXPECT_TRUE(fs::exists(temp / name / "BDvtuHhlFEiDpJwkbWER")) << name;
  }
  auto third = Start(3, temp / "third");
  ASSERT_TRUE(TestSupport::RunUntilScene(*third, "Menu"));
  // Both earlier runs added 5 rubies, so anything carried over in memory or through a shared
  // folder would show as a number other than 0.
  EXPECT_EQ(third->Profile()->Current().Ruby, 0) << "nothing of the earlier runs' profiles";
}

TEST_F(GameAppTest, TheGameStoresAndVibratesThroughItsBackend) {
  auto app = Start(4, temp / "data");
  Engine::HeadlessBackend* backend = app->Headless();
  ASSERT_NE(backend, nullptr);
  ASSERT_TRUE(TestSupport::RunUntilScene(*app, "Menu"));
  G::Vibrate();
  EXPECT_EQ(backend->GetDevice().VibrateCount(), 1);
  G::SetIsEnableViberate(false);
  // The fallback of 1 differs from the expected 0, so a setting that was never stored fails the
  // check.
  EXPECT_EQ(backend->GetStorage().Settings().GetInt("vibrate_option", 1), 0);
  EXPECT_EQ(backend->GetStorage().PersistentDataPath(), (temp / "data").string());
  EXPECT_TRUE(fs::exists(temp / "data" / "settings.txt")) << "a changed setting is on disk at once";
}

TEST_F(GameAppTest, TheEndOfARunnerSessionIsTheApplicationsQuit) {
  // The first input ends with a quit request, the second just runs out after its frames; both must
  // return 0 and leave the loop asked to quit.
  for (const char* input : {"{\"cmd\":\"frames\",\"n\":2}\n{\"cmd\":\"quit\"}\n", "{\"cmd\":\"frames\",\"n\":2}\n"}) {
    auto app = Start(5, temp / "data");
    std::istringstream in(input);
    std::ostringstream out;
    EXPECT_EQ(App::RunHeadless(*app, in, out), 0);
    EXPECT_TRUE(app->Loop().QuitRequested()) << input;
    EXPECT_FALSE(app->Loop().RunFrame()) << "no frame after the quit";
  }
}

TEST_F(GameAppTest, PointerRequestsGoWhereTheSessionIsToldWithTheEnginesOrigin) {
  auto app = Start(6, temp / "data");
  ASSERT_TRUE(TestSupport::RunUntilScene(*app, "Menu"));
  std::vector<Engine::PlatformEvent> sent;
  // The session hands its pointer events to this function, which collects them in order for the
  // checks below.
  App::RunnerSession session(*app, [&](Engine::PlatformEvent e) { sent.push_back(std::move(e)); });
  const float height = static_cast<float>(app->World().ScreenSize().y);
  bool quit = false;
  // Requests measure y from the top of the screen, events from the bottom: on a screen 960 high,
  // 300 would arrive as 660. x passes through unchanged.
  for (const char* cmd : {"press", "move", "release"})
    EXPECT_TRUE(session.Handle(json{{"cmd", cmd}, {"x", 100}, {"y", 300}}.dump(), quit)["ok"]) << cmd;
  ASSERT_EQ(sent.size(), 3u);
  const Engine::PlatformEventType types[] = {Engine::PlatformEventType::PointerDown,
                                             Engine::PlatformEventType::PointerMove,
                                             Engine::PlatformEventType::PointerUp};
  for (std::size_t i = 0; i < sent.size(); ++i) {
    EXPECT_EQ(sent[i].Type, types[i]);
    EXPECT_EQ(sent[i].Position.x, 100);
    EXPECT_EQ(sent[i].Position.y, height - 300);
  }
  EXPECT_TRUE(session.Handle(R"({"cmd":"click","name":"PlayBtn"})", quit)["ok"]);
  // The three events from before plus the click's two make five.
  EXPECT_EQ(sent.size(), 5u) << "a click is a press and a release";
}

}  // namespace
