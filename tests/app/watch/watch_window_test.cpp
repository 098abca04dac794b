// Watching a run in a desktop window (on an X server of the test's own): the
// controls answer the window's clicks, pause holds the window's picture, and
// skip reaches the recorded end.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <memory>
#include <string>

#include "app/tools/replay_tool.h"
#include "app/watch/watch_session.h"
#include "engine/backends/sdl/sdl_backend.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_rect.h"
#include "support/virtual_display.h"

#ifdef UPSHOT_SANITIZED
// The window opens in this process: the system's D-Bus library keeps a little
// memory to its end (as tests/e2e/window_leaks.supp says for the window's own).
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so"; }
#endif

namespace {

TEST(WatchingInAWindow, TheControlsAnswerClicksAndPauseHoldsTheWindowsPicture) {
  TestSupport::VirtualDisplay display("720x1280x24");
  ASSERT_FALSE(display.Name().empty()) << "Xvfb did not start: scripts/deps.sh test installs it";
  setenv("DISPLAY", display.Name().c_str(), 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  setenv("SDL_RENDER_DRIVER", "software", 1);
  Engine::Result<Replay::ReplayFile> read =
      App::ReadReplayFile(UPSHOT_SOURCE_DIR "/tests/replays/greedy-bot-seed-12.replay");
  ASSERT_TRUE(read.Ok()) << read.Error();
  const Replay::ReplayFile recorded = read.Take();
  {
    Engine::Result<std::unique_ptr<App::WatchGame>> started =
        App::WatchGame::Start(recorded, UPSHOT_SOURCE_DIR "/assets", App::MakeWindowBackend);
    ASSERT_TRUE(started.Ok()) << started.Error();
    const std::unique_ptr<App::WatchGame> watch = started.Take();
    auto* window = dynamic_cast<Engine::SdlBackend*>(&watch->Viewer());
    ASSERT_TRUE(window);
    // A click in the window's pixels: the run's screen fills the window of its shape.
    auto click = [&](const Engine::Ref<Engine::Button>& button) {
      const Engine::Vector2 at = button.Get()->gameObject()->GetComponent<Engine::UIRect>()->GetScreenRect().Center();
      const Engine::Vector2Int shown = window->GetVideo().ScreenSize(), world = recorded.screen;
      const Engine::Vector2 in{at.x * shown.x / world.x, at.y * shown.y / world.y};
      window->Push(Engine::PlatformEvent::PointerDown(0, in));
      ASSERT_TRUE(watch->ViewerFrame());
      window->Push(Engine::PlatformEvent::PointerUp(0, in));
      ASSERT_TRUE(watch->ViewerFrame());
    };
    for (int i = 0; i < 120; ++i) ASSERT_TRUE(watch->ViewerFrame());
    EXPECT_GT(watch->Player().Frames(), 0u);
    click(watch->Player().Controls().PauseOrPlay);
    ASSERT_TRUE(watch->Player().Paused());
    const uint64_t pausedAt = watch->Player().Frames();
    const Engine::Bitmap frozen = window->GetVideo().ReadFrame();
    ASSERT_FALSE(frozen.Empty());
    for (int i = 0; i < 30; ++i) {
      ASSERT_TRUE(watch->ViewerFrame());
      ASSERT_EQ(watch->Player().Frames(), pausedAt);
    }
    EXPECT_TRUE(window->GetVideo().ReadFrame().pixels == frozen.pixels) << "the paused window's picture moved";
    click(watch->Player().Controls().SkipToEnd);
    ASSERT_TRUE(watch->Player().Over());
    EXPECT_TRUE(watch->Player().Result().Matches(recorded.end));
    EXPECT_FALSE(window->GetVideo().ReadFrame().pixels == frozen.pixels) << "the end is shown";
  }
  unsetenv("DISPLAY");
}

}  // namespace
