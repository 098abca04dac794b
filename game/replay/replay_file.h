#pragma once
// A replay: one session of the game as a small file that plays back to the
// same frames. It holds what the session started from (the seed, the screen,
// the data folder's files as they were), the frame loop's input tape, the
// answers from outside the game it used, and how it ended, with a hash of the
// end's state to check a playback against.
//
// The byte form is versioned twice: the file's own format, and the game's
// rules (anything that makes the same input play differently raises
// kRulesVersion, and an older replay then says which version it needs). The
// reader is bounded like the save reader: hostile bytes get one sentence.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/math.h"
#include "engine/core/result.h"
#include "engine/loop/input_tape.h"

namespace Replay {

// Format 2 added the daily challenge's day, format 3 replays of one run (a
// session's run on its own, from its start), format 4 what the run's ads held
// as it began; older files still read.
constexpr uint32_t kFormatVersion = 4;
constexpr uint32_t kOldestFormatVersion = 1;
// Raise with every change to the game's rules or timings that changes what a
// recorded input plays (the golden replay test's hash changes with them).
constexpr uint32_t kRulesVersion = 2;
// Larger than any real session's file; the score server takes 64 KB.
constexpr std::size_t kMaxReplayBytes = 4u << 20;

// How the recorded session ended.
enum class Ending : uint8_t { Unfinished = 0, GameOver = 1, Quit = 2 };

// A file of the data folder as the session found it (the profile, the
// settings), so that a playback starts from the same rubies, themes, saved
// run and answered prompts.
struct StartFile {
  std::string name;
  std::vector<uint8_t> bytes;
  bool operator==(const StartFile&) const = default;
};

// One answer from outside the game (an ad's load, a sign-in, whether the
// internet is reachable, the remote configuration), as it arrived: before
// the frame numbered `frame` (counted from the session's first frame).
struct OutsideAnswer {
  uint64_t frame = 0;
  std::string kind;
  std::string value;
  bool operator==(const OutsideAnswer&) const = default;
};

struct RunEnd {
  uint64_t frames = 0;
  int64_t score = 0;
  int64_t highestTile = 0;
  Ending ending = Ending::Unfinished;
  uint64_t stateHash = 0;
  bool operator==(const RunEnd&) const = default;
};

struct ReplayFile {
  uint32_t rulesVersion = kRulesVersion;
  uint64_t seed = 0;
  // The UTC day ("YYYY-MM-DD") of the daily challenge this session played,
  // empty for any other session (game/replay/daily_seed.h).
  std::string challengeDay;
  Engine::Vector2Int screen{1080, 1920};
  std::string theme;
  int64_t rubies = 0;
  std::vector<StartFile> startFiles;
  // The ad stand-in's settings given on the command line ("fill=0,latency=2").
  std::string adsOption;
  // One run on its own: a game started from it goes straight to the
  // gameplay screen, and the tape begins after the frame the run began in
  // (the seed is the run's). Else the tape is a session's from its first frame.
  bool startsInRun = false;
  // The run began at once, without its start button (the run before it
  // asked to go again).
  bool startsAtOnce = false;
  // A run's replay: the world's clock as the run began (so that what waits
  // on it, the fixed steps among them, keeps the same phase).
  Engine::Clock::Reading clock;
  // A run's replay: what the ads it met held as it began (loads under way,
  // an ad on screen, the stand-in's random stream); empty in older files,
  // whose runs then find the ads a fresh game has.
  std::string adsState;
  Engine::InputTape tape;
  std::vector<OutsideAnswer> answers;
  // The run's state hash (its low 32 bits) after every checkpointEvery-th
  // frame, so that a playback that goes its own way can say where.
  uint32_t checkpointEvery = 60;
  std::vector<uint32_t> checkpoints;
  RunEnd end;
  bool operator==(const ReplayFile&) const = default;
};

std::vector<uint8_t> EncodeReplay(const ReplayFile& replay);
// `body` followed by the check (CRC-32) a replay file ends with: what an
// encoded replay is, and what a file edited by hand would need to read.
std::vector<uint8_t> WithReplayCheck(std::vector<uint8_t> body);
// The replay, or one sentence saying why these bytes are not one this build
// can play (damaged, too large, another format or another version of the rules).
Engine::Result<ReplayFile> DecodeReplay(std::span<const uint8_t> bytes);

}  // namespace Replay
