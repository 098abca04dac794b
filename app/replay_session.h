#pragma once
// Sessions of the game as replays: recording one from its first frame, and
// playing one back headless in a fresh game to check where it ends.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/result.h"
#include "engine/loop/input_tape.h"
#include "game/replay/replay_file.h"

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

 private:
  void AfterFrame();

  GameApp& _app;
  Replay::ReplayFile _start;
  Engine::InputTape _tape;
  std::vector<uint32_t> _checkpoints;
  uint64_t _frames = 0;
  int64_t _highestTile = 0;
};

// Where a playback ended, and the first checkpoint frame at which its state
// differed from the recording's (none when every checkpoint held).
struct Playback {
  Replay::RunEnd end;
  std::optional<uint64_t> divergedAt;
  bool Matches(const Replay::RunEnd& recorded) const { return !divergedAt && end == recorded; }
};

// Plays the replay headless, as fast as it goes, in a fresh game over a
// temporary data folder holding its starting files; one sentence when the
// game cannot start.
Engine::Result<Playback> PlayHeadless(const Replay::ReplayFile& replay, const std::filesystem::path& assetDir);

// The end of the session of `app` as it stands after `frames` frames.
Replay::RunEnd SessionEnd(GameApp& app, uint64_t frames, int64_t highestTile);

}  // namespace App
