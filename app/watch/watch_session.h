#pragma once
// Watching a finished run: its replay played in a game of its own (its
// starting files in a temporary folder, never the player's), with the
// viewer's controls laid over it: pause or play, 1x, 4x, skip to the end and
// back. The viewer's own input (a window's, the page's, a test's) drives the
// controls and says how much real time went by; the run's frames come from
// its replay, so what it reaches is what was recorded at any speed.
#include <filesystem>
#include <memory>
#include <string>

#include "app/backend_choice.h"
#include "app/replay_session.h"
#include "content/watch_controls.h"
#include "engine/backend/frame_input.h"
#include "engine/core/result.h"
#include "game/replay/replay_file.h"

namespace Engine {
class TapePlayback;
}

namespace App {

class GameApp;
class QuietScreen;

// The controls over a game already started from the replay on `playback`
// (the page starts its own); `quiet`, when there is one, is the backend under
// the playback that a skip silences. All of them must outlive it.
class WatchPlayer {
 public:
  static constexpr int kFastSpeed = 4;

  WatchPlayer(GameApp& app, Engine::TapePlayback& playback, const Replay::ReplayFile& replay, QuietScreen* quiet);

  // One of the viewer's frames: its taps on the controls (Escape goes back),
  // then as many of the run's frames as the real time gone by holds at the
  // speed chosen. False once the viewer has gone back or closed the window.
  bool ViewerFrame(const Engine::FrameInput& viewer);
  // What a tap on the control does.
  void Use(Content::WatchControl control);

  bool Paused() const { return _paused; }
  int Speed() const { return _speed; }
  // The replay has played to its end (or stopped on an answer it cannot give).
  bool Over() const { return _over; }
  uint64_t Frames() const { return _player.Frames(); }
  const std::string& Error() const { return _player.Error(); }
  Playback Result() { return _player.Result(); }
  const Content::WatchControls& Controls() const { return _controls; }

 private:
  bool Step();
  void PlayFor(double seconds);
  void SkipToEnd();
  void Redraw();
  // The viewer's point in the world's pixels: the run's screen sits
  // letterboxed in the viewer's.
  Engine::Vector2 ToWorld(Engine::Vector2 viewer, Engine::Vector2Int viewerScreen) const;

  GameApp& _app;
  Engine::TapePlayback& _playback;
  QuietScreen* _quiet;
  ReplayPlayer _player;
  Content::WatchControls _controls;
  bool _paused = false;
  int _speed = 1;
  bool _over = false;
  bool _back = false;
  double _owed = 0;  // real seconds not yet played, at the speed chosen
  std::optional<Content::WatchControl> _pressed;
};

// A game started from the replay over the backend `makeViewer` makes (a
// window, headless), with the controls over it.
class WatchGame {
 public:
  // A failure when the game cannot start.
  static Engine::Result<std::unique_ptr<WatchGame>> Start(const Replay::ReplayFile& replay,
                                                          const std::filesystem::path& assetDir,
                                                          const BackendFactory& makeViewer);
  ~WatchGame();

  // Polls the viewer's backend for one frame and plays it (WatchPlayer::ViewerFrame).
  bool ViewerFrame();
  WatchPlayer& Player() { return *_player; }
  GameApp& App() { return _game->App(); }
  // The backend the viewer's input comes from.
  Engine::Backend& Viewer();

 private:
  WatchGame() = default;
  Replay::ReplayFile _replay;
  QuietScreen* _quiet = nullptr;
  std::unique_ptr<ReplayGame> _game;
  std::unique_ptr<WatchPlayer> _player;
  Engine::FrameInput _viewer;
};

}  // namespace App
