#include "app/desktop/replay_window.h"

#include <algorithm>
#include <memory>
#include <ostream>

#include "app/game_app.h"
#include "app/replay_session.h"
#include "app/tools/replay_tool.h"
#include "app/watch/watch_session.h"
#include "engine/loop/tape_playback.h"

namespace App {

namespace {

// The window's default size in points, a phone's portrait shape.
constexpr Engine::Vector2Int kWindowSize{540, 960};
// Frames played at most between two of the window's, catching up.
constexpr int kMaxFramesPerWindowFrame = 4;

// The recorded screen's shape at about the window's usual size.
Engine::Vector2Int WindowSizeFor(Engine::Vector2Int screen) {
  if (screen.x <= 0 || screen.y <= 0) return kWindowSize;
  const double scale =
      std::min(static_cast<double>(kWindowSize.x) / screen.x, static_cast<double>(kWindowSize.y) / screen.y);
  return {std::max(1, static_cast<int>(screen.x * scale)), std::max(1, static_cast<int>(screen.y * scale))};
}

bool ClosedByTheViewer(const Engine::FrameInput& input) {
  return std::any_of(input.Events.begin(), input.Events.end(),
                     [](const Engine::PlatformEvent& e) { return e.Type == Engine::PlatformEventType::Quit; });
}

BackendFactory WindowOfTheShapeOf(Engine::Vector2Int screen) {
  return [screen](const BackendSetup& setup) {
    BackendSetup sized = setup;  // the world keeps the recorded screen; the window its shape
    sized.Screen = WindowSizeFor(screen);
    return MakeWindowBackend(sized);
  };
}

}  // namespace

bool WatchRunInWindow(const Replay::ReplayFile& run, const std::filesystem::path& assetDir, std::ostream& err) {
  Engine::Result<std::unique_ptr<WatchGame>> started = WatchGame::Start(run, assetDir, WindowOfTheShapeOf(run.screen));
  if (!started) {
    err << "upshot: the run cannot be watched: " << started.Error() << "\n";
    return false;
  }
  const std::unique_ptr<WatchGame> watch = started.Take();
  while (watch->ViewerFrame()) {
  }
  if (!watch->Player().Error().empty()) err << "upshot: " << watch->Player().Error() << "\n";
  return true;
}

int WatchInWindow(const Replay::ReplayFile& replay, const WindowReplayOptions& watch, std::ostream& out,
                  std::ostream& err) {
  if (const Engine::Status display = CheckDisplay(); !display) {
    err << "upshot replay: " << display.Error() << "\n";
    return 2;
  }
  const BackendFactory makeWindow = WindowOfTheShapeOf(replay.screen);
  Engine::Result<std::unique_ptr<ReplayGame>> started = ReplayGame::Start(replay, watch.AssetDir, makeWindow, true);
  if (!started) {
    err << "upshot replay: " << started.Error() << "\n";
    return 2;
  }
  const std::unique_ptr<ReplayGame> game = started.Take();
  Engine::TapePlayback* playback = &game->Playback();
  ReplayPlayer player(game->App(), *playback, replay);
  // The window's own frames keep its events coming and say how much real
  // time went by; the replay's frames fill that time.
  Engine::FrameInput window;
  double owed = 0;
  bool over = false, closed = false;
  while (!over && !closed) {
    playback->Inner().PollFrame(window);
    closed = ClosedByTheViewer(window);
    owed = std::min(owed + window.Interval, 0.25);
    for (int i = 0; i < kMaxFramesPerWindowFrame && owed > 0 && !closed; ++i) {
      if (!player.Step()) {
        over = true;
        break;
      }
      owed -= std::max(playback->LastInterval(), 1e-3);
    }
  }
  if (!player.Error().empty()) {
    err << "upshot replay: " << player.Error() << "\n";
    return 2;
  }
  const Playback played = player.Result();
  out << "played:   " << DescribeEnd(played.end) << "\n";
  if (closed) {
    out << "stopped by the viewer at frame " << player.Frames() << " of " << replay.end.frames << "\n";
    return 0;
  }
  const bool matches = played.Matches(replay.end);
  if (!matches) out << "recorded: " << DescribeEnd(replay.end) << "\n";
  out << (matches ? "matches the recording" : "does not match the recording") << "\n";
  out.flush();
  // The last frame stays up until the viewer closes the window.
  while (!watch.CloseAtEnd && !ClosedByTheViewer(window)) playback->Inner().PollFrame(window);
  return matches ? 0 : 1;
}

}  // namespace App
