// WATCH from the game-over popup: the player's game hands over to the run
// played again and comes back, with nothing in the player's data folder changed.
#include "app/watch/watch_and_return.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/tools/replay_tool.h"
#include "app/watch/watch_session.h"
#include "engine/backends/headless/headless_backend.h"
#include "engine/files/whole_file.h"
#include "engine/loop/tape_playback.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_rect.h"
#include "game/framework/scene_manager.h"
#include "game/screens/popups/game_over.h"
#include "game/screens/popups/watch_request.h"
#include "game/services/c.h"
#include "support/booted_game.h"
#include "support/temp_dir.h"

namespace {

// Replays a recorded bot session in the player's data folder until the game-over popup opens,
// presses WATCH there, and checks what comes back. The fixture builds that stopped game from the
// recording; the test then hands it to WatchAndReturn with a callback that plays the viewer.
// Inside the callback the run is paused, sped up and skipped at random, and its facts are copied
// out to locals. The checks after the call compare those with the session's end, taken beforehand,
// and with the folder's files.
const char* const kAssets = UPSHOT_SOURCE_DIR "/assets";

// Keys each file by its path relative to dir, so two snapshots compare equal only if names and
// contents both match. A file that can't be read is still listed, with "?" as its contents.
std::map<std::string, std::string> FilesIn(const std::filesystem::path& dir) {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(dir))
    if (entry.is_regular_file())
      files[entry.path().lexically_relative(dir).string()] = Engine::ReadWholeFile(entry.path()).value_or("?");
  return files;
}

// Gives null when there is no scene manager or the popup is not in the open list, so the fixture
// can call it after each frame as a poll.
Scenes::Popups::GameOver* OpenGameOver(App::GameApp& app) {
  auto* screens = app.World().FindObjectOfType<Vesk::SceneManager>();
  if (!screens) return nullptr;
  const std::vector<std::string>& open = screens->OpenPopups();
  if (std::find(open.begin(), open.end(), C::Scenes::GameOver) == open.end()) return nullptr;
  return dynamic_cast<Scenes::Popups::GameOver*>(screens->FindPopup(C::Scenes::GameOver));
}

class WatchFromGameOver : public ::testing::Test {
 protected:
  // The player's game in their own data folder, its input a bot's run to its
  // game over, recorded as any session is; it stops on the game-over popup.
  void SetUp() override {
    Engine::Result<Replay::ReplayFile> read =
        App::ReadReplayFile(UPSHOT_SOURCE_DIR "/tests/replays/greedy-bot-seed-12.replay");
    ASSERT_TRUE(read.Ok()) << read.Error();
    bot = read.Take();
    std::filesystem::create_directories(data.Path());
    // The recording's start files have to be in the folder before the game starts on it, since the
    // tape's input belongs to a game that began from them.
    ASSERT_TRUE(App::WriteStartFiles(bot, data.Path()).Ok());
    options.Seed = bot.seed;
    options.Screen = bot.screen;
    options.DataDir = data.Path();
    options.AssetDir = kAssets;
    options.AdsOption = bot.adsOption;
    // The tape backend goes only into this copy. The test later passes options to WatchAndReturn,
    // and the player's game must not come back driven by the tape.
    App::GameOptions fromTape = options;
    fromTape.MakeBackend = [&](const App::BackendSetup& setup) -> App::MadeBackend {
      auto playback = std::make_unique<Engine::TapePlayback>(App::MakeHeadlessBackend(setup).Take(), bot.tape);
      // Borrowed: the backend handed over on the next line owns the playback, so tape is good only
      // as long as that backend lives.
      tape = playback.get();
      return std::unique_ptr<Engine::Backend>(std::move(playback));
    };
    Engine::Result<std::unique_ptr<App::GameApp>> started = App::GameApp::Start(fromTape);
    ASSERT_TRUE(started.Ok()) << started.Error();
    game.App = started.Take();
    game.Recorder = std::make_unique<App::SessionRecorder>(*game.App, options.AdsOption);
    while (tape->PlayFrame(game.App->Loop())) {
    }
    // The tape may run out before the popup opens, so up to 240 more frames run without recorded
    // input, stopping at the first that shows it.
    for (int i = 0; i < 240 && !OpenGameOver(*game.App); ++i) game.App->RunFrame();
    popup = OpenGameOver(*game.App);
    ASSERT_TRUE(popup) << "no game-over popup after the bot's run";
    game.App->RunFrames(60);  // fully shown, its buttons connected
    // Drops any request already pending, so the test's first Take can only see its own press.
    Scenes::Popups::WatchRequest::Take();
  }

  TestSupport::TempDir data;
  Replay::ReplayFile bot;
  App::GameOptions options;
  Engine::TapePlayback* tape = nullptr;
  // Members are destroyed in reverse order, so the game goes before the folder, recording and
  // options it was started from.
  App::PlayersGame game;
  Scenes::Popups::GameOver* popup = nullptr;
};

TEST_F(WatchFromGameOver, WatchPlaysTheRunToItsEndUnderRandomTapsAndBringsThePlayerBackUntouched) {
  ASSERT_TRUE(popup->WatchBtn.Get());
  popup->WatchBtn.Get()->OnPointerClick();
  ASSERT_TRUE(Scenes::Popups::WatchRequest::Take()) << "WATCH asked for nothing";
  EXPECT_FALSE(Scenes::Popups::WatchRequest::Take()) << "one press, one request";
  // Taken before the handover, while game.App is still the finished session and tape still points
  // into its backend.
  const Replay::RunEnd ended = App::SessionEnd(*game.App, tape->FramesPlayed(), 0);

  std::map<std::string, std::string> before;
  std::optional<App::Playback> watched;
  uint64_t recordedFrames = 0;
  bool fromTheRunsStart = false;
  const Engine::Status back = App::WatchAndReturn(game, options, [&](const Replay::ReplayFile& run) {
    before = FilesIn(data.Path());  // as the player's game left them
    recordedFrames = run.end.frames;
    fromTheRunsStart = run.startsInRun;
    Engine::Result<std::unique_ptr<App::WatchGame>> started =
        App::WatchGame::Start(run, kAssets, App::MakeHeadlessBackend);
    ASSERT_TRUE(started.Ok()) << started.Error();
    std::unique_ptr<App::WatchGame> watch = started.Take();
    auto& viewer = dynamic_cast<Engine::HeadlessBackend&>(watch->Viewer());
    const Engine::Vector2 skip = watch->Player()
                                     .Controls()
                                     .SkipToEnd.Get()
                                     ->gameObject()
                                     ->GetComponent<Engine::UIRect>()
                                     ->GetScreenRect()
                                     .Center();
    // The viewer taps pause, 1x and 4x at random for a while.
    const Content::WatchControls& controls = watch->Player().Controls();
    const Engine::Ref<Engine::Button>* taps[] = {&controls.PauseOrPlay, &controls.NormalSpeed, &controls.FastSpeed};
    std::mt19937 random(5);
    for (int i = 0; i < 600; ++i) {
      // About one frame in 20 gets a tap, some 30 over the 600 frames; the fixed seed repeats the
      // same taps on each run.
      if (random() % 20 == 0) {
        const Engine::Vector2 at =
            (*taps[random() % 3])->gameObject()->GetComponent<Engine::UIRect>()->GetScreenRect().Center();
        viewer.Push(Engine::PlatformEvent::PointerDown(0, at));
        viewer.Push(Engine::PlatformEvent::PointerUp(0, at));
      }
      ASSERT_TRUE(watch->ViewerFrame());
    }
    // The random taps may have left the run paused or at 4x; skip must end it within this one
    // viewer frame either way.
    viewer.Push(Engine::PlatformEvent::PointerDown(0, skip));
    viewer.Push(Engine::PlatformEvent::PointerUp(0, skip));
    ASSERT_TRUE(watch->ViewerFrame());
    ASSERT_TRUE(watch->Player().Over());
    watched = watch->Player().Result();
    EXPECT_TRUE(watched->Matches(run.end));
    viewer.Push(Engine::PlatformEvent::KeyDown(Engine::Key::Escape));
    EXPECT_FALSE(watch->ViewerFrame());
  });
  ASSERT_TRUE(back.Ok()) << back.Error();
  // A failed ASSERT inside the callback returns only from the callback, so an empty watched here
  // stops the test before it is dereferenced.
  ASSERT_TRUE(watched);
  // The watched run is the session that ended on this popup: same score, same state.
  EXPECT_EQ(watched->end.score, ended.score);
  EXPECT_EQ(watched->end.stateHash, ended.stateHash);
  EXPECT_EQ(watched->end.ending, Replay::Ending::GameOver);
  EXPECT_TRUE(fromTheRunsStart) << "WATCH plays the run from its own start, not the session's";
  EXPECT_GT(recordedFrames, 0u);
  // Compared before RunUntilBooted below, so that files the returned game might write while
  // booting don't count.
  EXPECT_EQ(FilesIn(data.Path()), before) << "watching changed the player's files";
  EXPECT_FALSE(before.empty());
  // Back in the player's own game, which boots from their folder into the menu.
  ASSERT_TRUE(game.App && game.Recorder);
  EXPECT_EQ(TestSupport::RunUntilBooted(*game.App), "Menu");
  EXPECT_FALSE(Scenes::Popups::WatchRequest::Take()) << "the watched run's own WATCH press leaked out";
}

}  // namespace
