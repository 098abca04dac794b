// The daily challenge from the menu: DAILY plays the day's seed whatever the
// session's, the run's replay says which day, its best is kept and shown on
// the game-over popup and under the button, and PLAY afterwards is an
// ordinary run again.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/replay_session.h"
#include "app/runner/runner_run.h"
#include "content/palette.h"
#include "engine/core/world.h"
#include "engine/render/bitmap.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_rect.h"
#include "game/replay/daily_bests.h"
#include "game/replay/daily_seed.h"
#include "session_fixture.h"

namespace {

using nlohmann::json;

constexpr const char* kDay = "2027-01-03";

class DailyChallenge : public TestSupport::SessionTest {
 protected:
  void Boot(uint64_t seed) {
    App::GameOptions options;
    options.Date = kDay;
    options.Seed = seed;
    options.AdsOption = "fill=0";  // no full-screen ad between the popup and the menu
    options.Screen = {540, 960};
    options.DataDir = temp / "data";
    options.AssetDir = UPSHOT_SOURCE_DIR "/assets";
    Engine::Result<std::unique_ptr<App::GameApp>> started = App::GameApp::Start(options);
    ASSERT_TRUE(started.Ok()) << started.Error();
    app = started.Take();
    session = std::make_unique<App::RunnerSession>(*app);
    recorder = std::make_unique<App::SessionRecorder>(*app, "", App::SessionRecorder::Keep::RunsOnly);
    recorder->OnRunFinished([this](const Replay::ReplayFile& run) { finished = run; });
    booted = TestSupport::RunUntilBooted(*app);
    ASSERT_EQ(booted, "Menu");
  }
  // Shots into the first column until the game-over popup shows (the one
  // more chance let go by).
  void PlayToTheEnd() {
    const json board = State()["board"];
    for (int i = 0; i < 400; ++i) {
      const json state = State();
      const json& popups = state["popups"];
      if (std::find(popups.begin(), popups.end(), "GameOver") != popups.end()) {
        Frames(60);  // in, and answering
        return;
      }
      if (state["state"] == "PLAYING") {
        Ok({{"cmd", "press"}, {"x", board["columnScreenX"][0]}, {"y", board["shootScreenY"]}});
        Frames(1);
        Ok({{"cmd", "release"}, {"x", board["columnScreenX"][0]}, {"y", board["shootScreenY"]}});
      }
      Frames(20);
    }
    FAIL() << "the run never ended";
  }
  std::string LabelText(const std::string& name) {
    for (Engine::Label* label : app->World().FindObjectsOfType<Engine::Label>()) {
      if (label->gameObject()->Name() == name && label->gameObject()->ActiveInHierarchy()) return label->Text;
    }
    return "";
  }
  // How many of the element's pixels, as last drawn, are near `colour`.
  int PixelsNear(const std::string& name, Engine::Color colour) {
    Engine::UIRect* rect = App::FindClickTarget(app->World(), name);
    const Engine::Bitmap* shown = app->ScreenPixels();
    if (!rect || !shown) return -1;
    const Engine::ScreenRect r = rect->GetScreenRect();
    int near = 0;
    for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.h); ++y) {
      for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.w); ++x) {
        const Engine::Rgba8 p = shown->At(x, shown->height - 1 - y);
        near += std::abs(p.r - colour.r * 255) + std::abs(p.g - colour.g * 255) + std::abs(p.b - colour.b * 255) < 40;
      }
    }
    return near;
  }

  std::unique_ptr<App::SessionRecorder> recorder;
  std::optional<Replay::ReplayFile> finished;
};

TEST_F(DailyChallenge, DailyPlaysTheDaysSeedAndKeepsItsBest) {
  const uint64_t daySeed = Replay::DailySeed(*Replay::ParseDay(kDay));
  std::vector<Replay::ReplayFile> runs;
  for (uint64_t sessionSeed : {5u, 6u}) {
    SCOPED_TRACE("session seed " + std::to_string(sessionSeed));
    Boot(sessionSeed);
    EXPECT_EQ(LabelText("DailyBest"),
              sessionSeed == 5 ? "A NEW CHALLENGE EVERY DAY" : "TODAY'S BEST " + std::to_string(finished->end.score));
    finished.reset();
    Ok({{"cmd", "click"}, {"name", "DailyBtn"}});
    Frames(2);
    Ok({{"cmd", "click"}, {"name", "StartBtn"}});
    PlayToTheEnd();
    ASSERT_TRUE(finished) << "the run's replay was finished with its game over";
    EXPECT_EQ(finished->seed, daySeed) << "the day's numbers, whatever the session";
    EXPECT_EQ(finished->challengeDay, kDay);
    EXPECT_EQ(finished->end.ending, Replay::Ending::GameOver);
    EXPECT_EQ(LabelText("DailyBestText"), "DAILY BEST " + std::to_string(finished->end.score));
    EXPECT_EQ(Replay::DailyBest(temp / "data", kDay), finished->end.score);
    runs.push_back(*finished);
    if (sessionSeed == 6) break;
    recorder.reset();
    session.reset();
    app.reset();
  }
  // Home, then PLAY: an ordinary run, with no day and the popup's label hidden.
  const Replay::ReplayFile daily = *finished;
  Ok({{"cmd", "click"}, {"name", "GameOver/HomeBtn"}});
  Frames(5);
  EXPECT_EQ(LabelText("DailyBest"), "TODAY'S BEST " + std::to_string(daily.end.score));
  Ok({{"cmd", "click"}, {"name", "PlayBtn"}});
  Frames(2);
  Ok({{"cmd", "click"}, {"name", "StartBtn"}});
  finished.reset();
  PlayToTheEnd();
  ASSERT_TRUE(finished);
  EXPECT_EQ(finished->challengeDay, "");
  EXPECT_NE(finished->seed, daily.seed);
  EXPECT_EQ(LabelText("DailyBestText"), "");
  runs.push_back(*finished);

  // Each plays back on its own (one game in the process at a time).
  recorder.reset();
  session.reset();
  app.reset();
  for (const Replay::ReplayFile& run : runs) {
    Engine::Result<App::Playback> back = App::PlayHeadless(run, UPSHOT_SOURCE_DIR "/assets");
    ASSERT_TRUE(back.Ok()) << back.Error();
    EXPECT_TRUE(back.Value().Matches(run.end)) << "the run of seed " << run.seed;
  }
}

// The button and the day's best under it, as drawn on a phone's screen: the
// kit's blue for the button, the label muted before a best and gold after.
TEST_F(DailyChallenge, TheButtonAndTheDaysBestAreDrawnUnderPlay) {
  Boot(5);
  Frames(1);
  const int blue = PixelsNear("DailyBtn", Content::Palette::Other);
  EXPECT_GT(blue, 10000) << "the button is drawn in the kit's colour for elsewhere";
  EXPECT_GT(PixelsNear("DailyBest", Content::Palette::Muted), 200);
  EXPECT_EQ(PixelsNear("DailyBest", Content::Palette::Gold), 0);
  Engine::UIRect* play = App::FindClickTarget(app->World(), "PlayBtn");
  Engine::UIRect* daily = App::FindClickTarget(app->World(), "DailyBtn");
  ASSERT_TRUE(play && daily);
  EXPECT_LT(daily->GetScreenRect().y + daily->GetScreenRect().h, play->GetScreenRect().y) << "under PLAY, apart";
  // Still from frame to frame (only PLAY pulses).
  Frames(7);
  EXPECT_EQ(PixelsNear("DailyBtn", Content::Palette::Other), blue);

  Replay::RecordDailyScore(temp / "data", kDay, 1234);
  recorder.reset();
  session.reset();
  app.reset();
  Boot(5);
  Frames(1);
  EXPECT_EQ(LabelText("DailyBest"), "TODAY'S BEST 1234");
  EXPECT_GT(PixelsNear("DailyBest", Content::Palette::Gold), 200);
}

}  // namespace
