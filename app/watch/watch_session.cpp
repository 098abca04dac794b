/*
 * Plays a recorded run at the pace of a live viewer. Each viewer frame brings taps, which change
 * the pause, speed and back state, and a real interval, which becomes a debt that the replay's
 * frames pay off. WatchGame::Start builds the parts in order: its copy of the replay, the game
 * over a QuietScreen around the viewer's backend, then the WatchPlayer that refers to them. Once
 * back is asked for, ViewerFrame returns false from then on.
 */
#include "app/watch/watch_session.h"

#include <algorithm>
#include <utility>

#include "app/game_app.h"
#include "app/watch/quiet_screen.h"
#include "engine/core/world.h"
#include "engine/loop/tape_playback.h"
#include "engine/render/graphics.h"

namespace App {

namespace {
// Real time a slow viewer's frame may owe at most, at 1x, and the frames it
// may play at most to catch up.
constexpr double kMostOwed = 0.25;
constexpr int kMostFramesAtOneX = 4;
// What is left owed once a frame's worth is played: the viewer's intervals
// and the recorded ones need not add up to the last bit.
constexpr double kOwedSlack = 1e-4;
}  // namespace

WatchPlayer::WatchPlayer(GameApp& app, Engine::TapePlayback& playback, const Replay::ReplayFile& replay,
                         QuietScreen* quiet)
    : _app(app),
      _playback(playback),
      _quiet(quiet),
      _player(app, playback, replay),
      _controls(Content::BuildWatchControls(app.World())) {
  Content::ShowWatchState(_controls, _paused, _speed);
}

// Once the replay reports its end, _over keeps it from being stepped again.
bool WatchPlayer::Step() {
  if (_over) return false;
  if (_player.Step()) return true;
  _over = true;
  return false;
}

void WatchPlayer::Use(Content::WatchControl control) {
  switch (control) {
    case Content::WatchControl::Back:
      _back = true;
      break;
    case Content::WatchControl::PauseOrPlay:
      _paused = !_paused;
      // Time owed from before the pause is dropped, so playing on does not begin with a jump.
      _owed = 0;
      break;
    case Content::WatchControl::NormalSpeed:
      _speed = 1;
      break;
    case Content::WatchControl::FastSpeed:
      _speed = kFastSpeed;
      break;
    case Content::WatchControl::SkipToEnd:
      SkipToEnd();
      break;
  }
  Content::ShowWatchState(_controls, _paused, _speed);
}

// Plays all that is left within this one call, ignoring pause and speed.
void WatchPlayer::SkipToEnd() {
  if (_quiet) _quiet->SetQuiet(true);
  while (Step()) {
  }
  if (_quiet) _quiet->SetQuiet(false);
}

void WatchPlayer::PlayFor(double seconds) {
  // At 4x a 1/60 s interval owes about 0.067 s, which is four recorded frames of 1/60 s. A 1 s
  // stall at 4x would owe 4 s but is cut to 1 s; at most 16 frames are played now and the rest of
  // the debt waits for later calls.
  _owed = std::min(_owed + seconds * _speed, kMostOwed * _speed);
  for (int i = 0; i < kMostFramesAtOneX * _speed && _owed > kOwedSlack; ++i) {
    if (!Step()) break;
    // A frame recorded with a zero interval still pays off a millisecond, so the debt keeps
    // shrinking.
    _owed -= std::max(_playback.LastInterval(), 1e-3);
  }
  // The last frame may be longer than what was owed; the overshoot is forgotten, not carried over
  // as credit.
  _owed = std::max(_owed, 0.0);
}

void WatchPlayer::Redraw() {
  // Renders the scene as it stands without stepping the game; a world with no Graphics shows
  // nothing new.
  Engine::Graphics* graphics = Engine::Graphics::Of(_app.World());
  if (!graphics) return;
  graphics->RenderFrame();
  _app.Backend().GetVideo().Present(graphics->LastFrame());
}

Engine::Vector2 WatchPlayer::ToWorld(Engine::Vector2 viewer, Engine::Vector2Int viewerScreen) const {
  const Engine::Vector2Int world = _app.World().ScreenSize();
  // An empty size would lead to a division by zero below, so the point is returned as it came.
  if (world.x <= 0 || world.y <= 0 || viewerScreen.x <= 0 || viewerScreen.y <= 0) return viewer;
  // The smaller ratio fits the whole world in. A 400x800 world in a 1000x1000 viewer gets scale
  // 1.25 and margins of 250 and 0, so a tap at (500, 500) lands on (200, 400).
  const float scale =
      std::min(static_cast<float>(viewerScreen.x) / world.x, static_cast<float>(viewerScreen.y) / world.y);
  const Engine::Vector2 margin{(viewerScreen.x - world.x * scale) / 2, (viewerScreen.y - world.y * scale) / 2};
  return {(viewer.x - margin.x) / scale, (viewer.y - margin.y) / scale};
}

bool WatchPlayer::ViewerFrame(const Engine::FrameInput& viewer) {
  for (const Engine::PlatformEvent& e : viewer.Events) {
    using Type = Engine::PlatformEventType;
    if (e.Type == Type::Quit || (e.Type == Type::KeyDown && e.KeyCode == Engine::Key::Escape)) _back = true;
    if (e.Type != Type::PointerDown && e.Type != Type::PointerUp) continue;
    // A control answers a press and release on it, as a button does.
    const std::optional<Content::WatchControl> at =
        Content::WatchControlAt(_controls, ToWorld(e.Position, viewer.ScreenSize));
    if (e.Type == Type::PointerDown) {
      // A press off the controls stores nothing, so the release after it cannot match.
      _pressed = at;
    } else if (at && at == _pressed) {
      _pressed.reset();
      Use(*at);
    }
  }
  if (_back) return false;
  // Counted after the taps: a skip has already played its frames by now, so none are new and
  // Redraw shows the final picture that the quiet screen held back.
  const uint64_t before = _player.Frames();
  if (!_paused) PlayFor(viewer.Interval);
  // Paused or over, the frozen picture is shown again with the controls as they now are.
  if (_player.Frames() == before) Redraw();
  return true;
}

Engine::Result<std::unique_ptr<WatchGame>> WatchGame::Start(const Replay::ReplayFile& replay,
                                                            const std::filesystem::path& assetDir,
                                                            const BackendFactory& makeViewer) {
  std::unique_ptr<WatchGame> watch(new WatchGame());
  // The player is built on this copy, so the caller's replay need not outlive the call.
  watch->_replay = replay;
  const BackendFactory quietly = [&](const BackendSetup& setup) -> MadeBackend {
    MadeBackend viewer = makeViewer(setup);
    if (!viewer) return viewer;
    auto quiet = std::make_unique<QuietScreen>(viewer.Take());
    // Noted before ownership moves into the returned backend; this pointer only borrows.
    watch->_quiet = quiet.get();
    return std::unique_ptr<Engine::Backend>(std::move(quiet));
  };
  Engine::Result<std::unique_ptr<ReplayGame>> game = ReplayGame::Start(watch->_replay, assetDir, quietly, true);
  if (!game) return Engine::Result<std::unique_ptr<WatchGame>>::Failure(game.Error());
  watch->_game = game.Take();
  watch->_player =
      std::make_unique<WatchPlayer>(watch->_game->App(), watch->_game->Playback(), watch->_replay, watch->_quiet);
  return Engine::Result<std::unique_ptr<WatchGame>>(std::move(watch));
}

WatchGame::~WatchGame() {
  _player.reset();  // before the game it plays
  _game.reset();
}

Engine::Backend& WatchGame::Viewer() { return _quiet->Inner(); }

bool WatchGame::ViewerFrame() {
  Viewer().PollFrame(_viewer);
  return _player->ViewerFrame(_viewer);
}

}  // namespace App
