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
#include "engine/core/result.h"
#include "engine/loop/input_tape.h"
#include "game/replay/replay_file.h"

namespace Engine {
class TapePlayback;
}

namespace App {

class GameApp;

// The data folder's files that decide how a session plays (the profile, the
// settings, the stand-ins' settings, the local leaderboard), as they are now.
std::vector<Replay::StartFile> ReadStartFiles(const std::filesystem::path& dataDir);

// Records the session of `app` from its next frame, which must be its first:
// the data folder as it was, the input tape and the checkpoints. Detaches
// when destroyed; the app must outlive it.
class SessionRecorder {
 public:
  // `adsOption`: the ad stand-in's settings the app was started with.
  SessionRecorder(GameApp& app, std::string adsOption);
  ~SessionRecorder();
  SessionRecorder(const SessionRecorder&) = delete;
  SessionRecorder& operator=(const SessionRecorder&) = delete;

  // The session so far, ended where it stands.
  Replay::ReplayFile MakeReplay() const;
  // An answer from outside the game, arriving before the next frame.
  void AddAnswer(std::string kind, std::string value);
  // Called after each frame is recorded, between two frames.
  void OnFrameRecorded(std::function<void()> listener) { _afterFrame = std::move(listener); }

 private:
  void AfterFrame();

  GameApp& _app;
  Replay::ReplayFile _start;
  Engine::InputTape _tape;
  std::vector<uint32_t> _checkpoints;
  std::vector<Replay::OutsideAnswer> _answers;
  uint64_t _frames = 0;
  int64_t _highestTile = 0;
  std::function<void()> _afterFrame;
};

// Where a playback ended, and the first checkpoint frame at which its state
// differed from the recording's (none when every checkpoint held).
struct Playback {
  Replay::RunEnd end;
  std::optional<uint64_t> divergedAt;
  bool Matches(const Replay::RunEnd& recorded) const { return !divergedAt && end == recorded; }
};

// Writes the replay's starting files into `dir`: empty, or one sentence.
std::string WriteStartFiles(const Replay::ReplayFile& replay, const std::filesystem::path& dir);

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
  uint64_t _frames = 0;
  int64_t _highest = 0;
  std::size_t _answered = 0;
  std::optional<uint64_t> _divergedAt;
  std::string _error;
};

// A game started from a replay: its starting files in a temporary folder of
// its own (gone with it), its seed, screen and ad settings, and its frames
// from the replay's tape over the backend `makeInner` makes (headless to
// check it, a window to watch it).
class ReplayGame {
 public:
  // Null when the game cannot start; `error` then says why in one sentence.
  static std::unique_ptr<ReplayGame> Start(const Replay::ReplayFile& replay, const std::filesystem::path& assetDir,
                                           const BackendFactory& makeInner, bool drawFrames, std::string& error);
  ~ReplayGame();
  GameApp& App() { return *_app; }
  Engine::TapePlayback& Playback() { return *_playback; }

 private:
  ReplayGame() = default;
  std::filesystem::path _data;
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
