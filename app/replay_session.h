#pragma once
// Sessions of the game as replays: recording one from its first frame, and
// playing one back headless in a fresh game to check where it ends.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/backend_choice.h"
#include "app/run_seed.h"
#include "engine/core/object.h"
#include "engine/core/result.h"
#include "engine/loop/input_tape.h"
#include "game/replay/replay_file.h"

namespace Engine {
class TapePlayback;
}
namespace Gameplay {
class GameController;
}

namespace App {

class GameApp;

// The data folder's files that decide how a session plays (the profile, the
// settings, the stand-ins' settings, the local leaderboard), as they are now.
std::vector<Replay::StartFile> ReadStartFiles(const std::filesystem::path& dataDir);

// Records the session of `app` from its next frame, which must be its first:
// the data folder as it was, the input tape and the checkpoints. It also
// cuts each run out of the session as a replay of its own (from its start:
// its seed, the data folder as the run found it, the screen), finished when
// the game-over popup opens, when the run is left (then up to its last
// checkpoint, a second of frames at most before it was left; a run left
// before its first is none) or at FinishRun. Detaches when destroyed; the
// app must outlive it.
class SessionRecorder {
 public:
  // What is kept: the whole session, or only the run under way (the page's
  // tape then never grows past one run).
  enum class Keep { Session, RunsOnly };
  // `adsOption`: the ad stand-in's settings the app was started with.
  SessionRecorder(GameApp& app, std::string adsOption, Keep keep = Keep::Session);
  ~SessionRecorder();
  SessionRecorder(const SessionRecorder&) = delete;
  SessionRecorder& operator=(const SessionRecorder&) = delete;

  // The session so far, ended where it stands (Keep::Session only).
  Replay::ReplayFile MakeReplay() const;
  Keep Kept() const { return _keep; }
  // An answer from outside the game, arriving before the next frame.
  void AddAnswer(std::string kind, std::string value);
  // Hears each run's replay as it is finished.
  void OnRunFinished(std::function<void(const Replay::ReplayFile&)> heard) { _runFinished = std::move(heard); }
  // Ends the run under way where the session ends (the application quits):
  // before the app goes.
  void FinishRun();
  // The run under way as it stands (as if left here), else the run that
  // finished last, else none.
  std::optional<Replay::ReplayFile> RunSoFar() const;

 private:
  struct Run {
    bool active = false;
    bool startedThisFrame = false;
    uint64_t firstFrame = 0;  // the session's frames before the run's first
    Replay::ReplayFile start;
    std::vector<uint32_t> checkpoints;
    int64_t highestTile = 0;
    Replay::RunEnd atLastCheckpoint;
    Engine::Ref<Gameplay::GameController> controller;
  };

  void AfterFrame();
  void RunStarted(const RunStart& run);
  void RunFrame();
  // The run's replay over its first `frames` frames, ending at `end`.
  // (`end` a copy: it may be the run's own, which this ends.)
  void FinishRunAt(uint64_t frames, Replay::RunEnd end, bool withTrailing);

  GameApp& _app;
  Keep _keep;
  Replay::ReplayFile _start;
  Engine::InputTape _tape;
  uint64_t _tapeFirstFrame = 0;  // the session's frames before the tape's first
  std::vector<uint32_t> _checkpoints;
  std::vector<Replay::OutsideAnswer> _answers;
  uint64_t _frames = 0;
  int64_t _highestTile = 0;
  Run _run;
  std::function<void(const Replay::ReplayFile&)> _runFinished;
  std::optional<Replay::ReplayFile> _lastRun;
};

// The frames [first, first + count) of `tape` as a tape of their own (and,
// `withTrailing`, what was delivered after its last frame).
Engine::InputTape CutTape(const Engine::InputTape& tape, uint64_t first, uint64_t count, bool withTrailing);

// Where a playback ended, and the first checkpoint frame at which its state
// differed from the recording's (none when every checkpoint held).
struct Playback {
  Replay::RunEnd end;
  std::optional<uint64_t> divergedAt;
  bool Matches(const Replay::RunEnd& recorded) const { return !divergedAt && end == recorded; }
};

// Writes the replay's starting files into `dir`: done, or one sentence.
Engine::Status WriteStartFiles(const Replay::ReplayFile& replay, const std::filesystem::path& dir);

// Plays a replay, frame by frame, through a game started from it (its seed,
// screen and starting files) on `playback`, giving each outside answer
// before its frame and holding the run's state against each checkpoint.
// The app, the playback and the replay must outlive it.
class ReplayPlayer {
 public:
  ReplayPlayer(GameApp& app, Engine::TapePlayback& playback, const Replay::ReplayFile& replay);
  ~ReplayPlayer();
  ReplayPlayer(const ReplayPlayer&) = delete;
  ReplayPlayer& operator=(const ReplayPlayer&) = delete;

  // Plays the next frame; false once the replay is over, or when it holds
  // an answer this build cannot give (Error() then says so).
  bool Step();
  const std::string& Error() const { return _error; }
  uint64_t Frames() const { return _frames; }
  // Where the playback stands (its end, once Step has answered false).
  Playback Result();

 private:
  void AfterFrame();

  GameApp& _app;
  Engine::TapePlayback& _playback;
  const Replay::ReplayFile& _replay;
  // Frames the playback played before this player (a run's way to its start).
  std::size_t _framesBefore = 0;
  uint64_t _frames = 0;
  int64_t _highest = 0;
  std::size_t _answered = 0;
  std::optional<uint64_t> _divergedAt;
  std::string _error;
};

// The tape a playback of `replay` plays: a session's own; for a run's, the
// quiet frames that bring a game from its start to the run (fed one at a
// time until the run began), then the run's.
class ReplayFeed {
 public:
  explicit ReplayFeed(const Replay::ReplayFile& replay) : _replay(replay) {}
  const Engine::InputTape& Tape() const { return _replay.startsInRun ? _feed : _replay.tape; }
  // For a run's replay, on a game just started from it whose frames come
  // from Tape(): plays up to the run, taking the run's seed and clock there,
  // and puts the run's frames after them. False (and `error`) when the run
  // never starts.
  bool PlayToTheRun(GameApp& app, Engine::TapePlayback& playback, std::string& error);

 private:
  const Replay::ReplayFile& _replay;
  Engine::InputTape _feed;
};

// A game started from a replay: its starting files in a temporary folder of
// its own (gone with it), its seed, screen and ad settings, and its frames
// from the replay's tape over the backend `makeInner` makes (headless to
// check it, a window to watch it).
class ReplayGame {
 public:
  // The game, or the one sentence that says why it cannot start.
  static Engine::Result<std::unique_ptr<ReplayGame>> Start(const Replay::ReplayFile& replay,
                                                           const std::filesystem::path& assetDir,
                                                           const BackendFactory& makeInner, bool drawFrames);
  ~ReplayGame();
  GameApp& App() { return *_app; }
  Engine::TapePlayback& Playback() { return *_playback; }

 private:
  ReplayGame() = default;
  std::filesystem::path _data;
  std::unique_ptr<ReplayFeed> _feed;
  std::unique_ptr<GameApp> _app;
  Engine::TapePlayback* _playback = nullptr;
};

// Plays the replay headless, as fast as it goes, in a fresh game over a
// temporary data folder holding its starting files, each outside answer
// given before its frame; one sentence when the game cannot start or the
// replay holds an answer this build cannot give.
Engine::Result<Playback> PlayHeadless(const Replay::ReplayFile& replay, const std::filesystem::path& assetDir);

// The end of the session of `app` as it stands after `frames` frames.
Replay::RunEnd SessionEnd(GameApp& app, uint64_t frames, int64_t highestTile);

}  // namespace App
