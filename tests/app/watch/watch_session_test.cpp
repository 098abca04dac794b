// Watching a finished run: its replay under the viewer's controls reaches the
// recorded end at every speed, pause holds the picture, skip ends it at once,
// and the player's own files are never touched.
#include "app/watch/watch_session.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/game_app.h"
#include "app/tools/replay_tool.h"
#include "engine/backends/headless/headless_backend.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_rect.h"

namespace {

using Content::WatchControl;

const char* const kAssets = UPSHOT_SOURCE_DIR "/assets";

// A bot's whole run to its game over, some 4400 frames.
Replay::ReplayFile FinishedRun() {
  Engine::Result<Replay::ReplayFile> read =
      App::ReadReplayFile(UPSHOT_SOURCE_DIR "/tests/replays/greedy-bot-seed-12.replay");
  EXPECT_TRUE(read.Ok()) << read.Error();
  return read.Ok() ? read.Take() : Replay::ReplayFile{};
}

class Watching : public ::testing::Test {
 protected:
  void SetUp() override {
    watch.reset();  // one game at a time
    recorded = FinishedRun();
    Engine::Result<std::unique_ptr<App::WatchGame>> started =
        App::WatchGame::Start(recorded, kAssets, App::MakeHeadlessBackend);
    ASSERT_TRUE(started.Ok()) << started.Error();
    watch = started.Take();
  }
  App::WatchPlayer& Player() { return watch->Player(); }
  Engine::HeadlessBackend& Viewer() { return dynamic_cast<Engine::HeadlessBackend&>(watch->Viewer()); }
  Engine::Vector2 CentreOf(WatchControl control) {
    const Content::WatchControls& c = Player().Controls();
    const Engine::Ref<Engine::Button>* buttons[] = {&c.Back, &c.PauseOrPlay, &c.NormalSpeed, &c.FastSpeed,
                                                    &c.SkipToEnd};
    const Engine::Button* b = buttons[static_cast<int>(control)]->Get();
    return b->gameObject()->GetComponent<Engine::UIRect>()->GetScreenRect().Center();
  }
  // A tap as the viewer makes it: down in one frame, up in the next.
  bool Tap(Engine::Vector2 at) {
    Viewer().Push(Engine::PlatformEvent::PointerDown(0, at));
    if (!watch->ViewerFrame()) return false;
    Viewer().Push(Engine::PlatformEvent::PointerUp(0, at));
    return watch->ViewerFrame();
  }
  bool Tap(WatchControl control) { return Tap(CentreOf(control)); }
  // The picture the viewer sees now.
  Engine::Bitmap Picture() { return Viewer().GetVideo().Frame(); }
  void PlayToTheEnd() {
    for (uint64_t i = 0; i < recorded.end.frames * 2 && !Player().Over(); ++i) ASSERT_TRUE(watch->ViewerFrame());
    ASSERT_TRUE(Player().Over());
  }
  void ExpectRecordedEnd() {
    ASSERT_TRUE(Player().Error().empty()) << Player().Error();
    const App::Playback played = Player().Result();
    EXPECT_FALSE(played.divergedAt) << *played.divergedAt;
    EXPECT_EQ(played.end, recorded.end);
    EXPECT_EQ(played.end.ending, Replay::Ending::GameOver);
  }

  Replay::ReplayFile recorded;
  std::unique_ptr<App::WatchGame> watch;
};

TEST_F(Watching, EverySpeedReachesTheRecordedEnd) {
  struct Case {
    const char* name;
    std::vector<WatchControl> first;
  };
  for (const Case& c : {Case{"1x", {}}, Case{"4x", {WatchControl::FastSpeed}},
                        Case{"4x then 1x", {WatchControl::FastSpeed, WatchControl::NormalSpeed}},
                        Case{"skip", {WatchControl::SkipToEnd}}}) {
    SCOPED_TRACE(c.name);
    SetUp();
    for (WatchControl control : c.first) ASSERT_TRUE(Tap(control));
    PlayToTheEnd();
    ExpectRecordedEnd();
  }
}

TEST_F(Watching, OneXPlaysTheViewersFramesAndFourXFourTimesAsMany) {
  for (int i = 0; i < 30; ++i) ASSERT_TRUE(watch->ViewerFrame());
  EXPECT_EQ(Player().Frames(), 30u);
  ASSERT_TRUE(Tap(WatchControl::FastSpeed));  // its release's frame plays four
  const uint64_t fastFrom = Player().Frames();
  for (int i = 0; i < 30; ++i) ASSERT_TRUE(watch->ViewerFrame());
  EXPECT_EQ(Player().Frames() - fastFrom, 4u * 30);
  EXPECT_EQ(Player().Speed(), 4);
  ASSERT_TRUE(Tap(WatchControl::NormalSpeed));
  const uint64_t normalFrom = Player().Frames();
  for (int i = 0; i < 30; ++i) ASSERT_TRUE(watch->ViewerFrame());
  EXPECT_EQ(Player().Frames() - normalFrom, 30u);
}

TEST_F(Watching, PauseFreezesThePictureUntilPlayIsPressed) {
  for (int i = 0; i < 400; ++i) ASSERT_TRUE(watch->ViewerFrame());
  ASSERT_TRUE(Tap(WatchControl::PauseOrPlay));
  ASSERT_TRUE(Player().Paused());
  const uint64_t pausedAt = Player().Frames();
  const Engine::Bitmap frozen = Picture();
  for (int i = 0; i < 90; ++i) {
    ASSERT_TRUE(watch->ViewerFrame());
    ASSERT_EQ(Player().Frames(), pausedAt) << "viewer frame " << i;
    ASSERT_TRUE(Picture().pixels == frozen.pixels) << "the paused picture moved at viewer frame " << i;
  }
  ASSERT_TRUE(Tap(WatchControl::PauseOrPlay));
  EXPECT_FALSE(Player().Paused());
  for (int i = 0; i < 30; ++i) ASSERT_TRUE(watch->ViewerFrame());
  EXPECT_GT(Player().Frames(), pausedAt + 29);
  EXPECT_FALSE(Picture().pixels == frozen.pixels);
}

TEST_F(Watching, SkipReachesTheEndInOneViewerFrameAndShowsIt) {
  for (int i = 0; i < 60; ++i) ASSERT_TRUE(watch->ViewerFrame());
  ASSERT_TRUE(Tap(WatchControl::SkipToEnd));
  EXPECT_TRUE(Player().Over());
  EXPECT_EQ(Player().Frames(), recorded.end.frames);
  ExpectRecordedEnd();
  // The end stays up with the controls, unchanged, until the viewer goes back.
  const Engine::Bitmap end = Picture();
  ASSERT_FALSE(end.Empty());
  for (int i = 0; i < 10; ++i) ASSERT_TRUE(watch->ViewerFrame());
  EXPECT_TRUE(Picture().pixels == end.pixels);
}

TEST_F(Watching, BackEscapeAndClosingEndTheWatch) {
  EXPECT_FALSE(Tap(WatchControl::Back));
  for (Engine::PlatformEvent leave :
       {Engine::PlatformEvent::KeyDown(Engine::Key::Escape), Engine::PlatformEvent::Quit()}) {
    SetUp();
    ASSERT_TRUE(watch->ViewerFrame());
    Viewer().Push(leave);
    EXPECT_FALSE(watch->ViewerFrame());
  }
}

TEST_F(Watching, AControlAnswersOnlyAPressAndReleaseOnIt) {
  // Pressed on 4x and let go on 1x, or pressed off the strip: nothing changes.
  Viewer().Push(Engine::PlatformEvent::PointerDown(0, CentreOf(WatchControl::FastSpeed)));
  ASSERT_TRUE(watch->ViewerFrame());
  Viewer().Push(Engine::PlatformEvent::PointerUp(0, CentreOf(WatchControl::PauseOrPlay)));
  ASSERT_TRUE(watch->ViewerFrame());
  EXPECT_EQ(Player().Speed(), 1);
  EXPECT_FALSE(Player().Paused());
  ASSERT_TRUE(Tap(Engine::Vector2{270, 600}));
  EXPECT_EQ(Player().Speed(), 1);
  EXPECT_FALSE(Player().Paused());
  EXPECT_FALSE(Player().Over());
}

// Taps of every kind at random moments, the viewer's frames of every length:
// the run still ends where it was recorded.
TEST_F(Watching, RandomTapsOnTheControlsNeverChangeTheEnd) {
  for (uint32_t seed = 1; seed <= 3; ++seed) {
    SCOPED_TRACE(seed);
    SetUp();
    std::mt19937 random(seed);
    const WatchControl playing[] = {WatchControl::PauseOrPlay, WatchControl::NormalSpeed, WatchControl::FastSpeed};
    for (int i = 0; i < 3000 && !Player().Over(); ++i) {
      Viewer().SetFrameInterval((1 + random() % 40) / 1000.0);
      if (random() % 25 == 0) {
        ASSERT_TRUE(Tap(playing[random() % 3]));
      } else {
        ASSERT_TRUE(watch->ViewerFrame());
      }
    }
    if (Player().Paused()) {
      ASSERT_TRUE(Tap(WatchControl::PauseOrPlay));
    }
    if (!Player().Over()) {
      ASSERT_TRUE(Tap(WatchControl::SkipToEnd));
    }
    ASSERT_TRUE(Player().Over());
    ExpectRecordedEnd();
  }
}

}  // namespace

namespace {

// Every recorded session, from every build, watched under the controls: their
// strip lies over the launch strip and the popups' lower buttons, where the
// recordings tap, and must let each of those taps through to the game.
TEST(WatchingTheCorpus, EveryReplayReachesItsRecordedEndUnderTheControls) {
  int watched = 0;
  for (const auto& entry : std::filesystem::directory_iterator(UPSHOT_SOURCE_DIR "/tests/replays")) {
    if (entry.path().extension() != ".replay") continue;
    SCOPED_TRACE(entry.path().filename().string());
    Engine::Result<Replay::ReplayFile> read = App::ReadReplayFile(entry.path().string());
    ASSERT_TRUE(read.Ok()) << read.Error();
    const Replay::ReplayFile replay = read.Take();
    Engine::Result<std::unique_ptr<App::WatchGame>> started =
        App::WatchGame::Start(replay, kAssets, App::MakeHeadlessBackend);
    ASSERT_TRUE(started.Ok()) << started.Error();
    const std::unique_ptr<App::WatchGame> watch = started.Take();
    for (int i = 0; i < 200 && !watch->Player().Over(); ++i) ASSERT_TRUE(watch->ViewerFrame());
    watch->Player().Use(WatchControl::SkipToEnd);
    ASSERT_TRUE(watch->Player().Over());
    const App::Playback played = watch->Player().Result();
    EXPECT_FALSE(played.divergedAt) << *played.divergedAt;
    EXPECT_EQ(played.end, replay.end);
    ++watched;
  }
  EXPECT_GT(watched, 0);
}

}  // namespace
