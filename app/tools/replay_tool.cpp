/*
 * Checks a recorded replay by playing it again and comparing the end reached with the end stored
 * in the file. RunReplayTool reads the arguments, loads the file through ReadReplayFile, applies
 * the frame limit and then hands the replay to the window or plays it headless. The headless
 * result is printed as text or as one JSON line, and both forms give the same exit status. Reading
 * and writing replay files stand apart from the command, so other code can use them.
 */
#include "app/tools/replay_tool.h"

#include <cstdio>
#include <optional>
#include <ostream>

#include <nlohmann/json.hpp>

#include "app/desktop/replay_window.h"
#include "app/replay_session.h"
#include "app/run_replays.h"
#include "engine/files/atomic_file.h"
#include "engine/files/regular_file.h"
#include "game/services/c.h"
#include "game/services/config_loader.h"
#include "game/services/profile_codec.h"

namespace App {

namespace {

// There is no default case, so a compiler can warn when an ending is added. The last return also
// covers a value outside the enum.
const char* EndingName(Replay::Ending ending) {
  switch (ending) {
    case Replay::Ending::GameOver:
      return "game over";
    case Replay::Ending::Quit:
      return "quit";
    case Replay::Ending::Unfinished:
      break;
  }
  return "unfinished";
}

// The buffer holds 2 characters of prefix, 16 digits and the closing zero. Padding keeps the width
// fixed: 255 becomes 0x00000000000000ff.
std::string HashText(uint64_t hash) {
  char text[19];
  std::snprintf(text, sizeof text, "0x%016llx", static_cast<unsigned long long>(hash));
  return text;
}

// Used for both the played and the recorded end, so the two printed lines can be compared field by
// field.
std::string Describe(const Replay::RunEnd& end) {
  return "frames " + std::to_string(end.frames) + ", score " + std::to_string(end.score) + ", highest tile " +
         std::to_string(end.highestTile) + ", " + EndingName(end.ending) + ", hash " + HashText(end.stateHash);
}

// One line a program reads: what the replay claims and where it ended.
void PrintJson(std::ostream& out, const Replay::ReplayFile& replay, const Playback& played) {
  const Replay::RunEnd& end = played.end;
  // The seed and the hash go out as strings, because many JSON readers hold numbers as doubles and
  // would round a 64-bit value above 2^53.
  nlohmann::json line = {
      {"matches", played.Matches(replay.end)},
      {"seed", std::to_string(replay.seed)},
      {"challengeDay", replay.challengeDay},
      {"rulesVersion", replay.rulesVersion},
      {"continuesSavedRun", App::ContinuesSavedRun(replay)},
      {"frames", end.frames},
      {"score", end.score},
      {"highestTile", end.highestTile},
      {"ending", EndingName(end.ending)},
      {"stateHash", HashText(end.stateHash)},
  };
  // Left out when no divergence was found, so a reader tests for the key.
  if (played.divergedAt) line["divergedAt"] = *played.divergedAt;
  out << line.dump() << "\n";
}

}  // namespace

std::string DescribeEnd(const Replay::RunEnd& end) { return Describe(end); }

Engine::Result<Replay::ReplayFile> ReadReplayFile(const std::string& path) {
  using R = Engine::Result<Replay::ReplayFile>;
  using Kind = Engine::RegularFileRead::Kind;
  // The size limit goes into the read itself, so an oversized file is refused before any decoding.
  const Engine::RegularFileRead read = Engine::ReadRegularFile(path, Replay::kMaxReplayBytes);
  switch (read.Result) {
    case Kind::Read:
      break;
    case Kind::Folder:
    case Kind::NotRegular:
      return R::Failure("The replay \"" + path + "\" is not a regular file.");
    case Kind::TooBig:
      return R::Failure("\"" + path + "\": The replay is too large; a replay is at most " +
                        std::to_string(Replay::kMaxReplayBytes) + " bytes.");
    default:
      // An empty reason is reported as a missing file; otherwise the reason given by the read is
      // shown.
      return R::Failure("The replay \"" + path + "\" cannot be opened (" +
                        (read.Reason.empty() ? std::string("no such file") : read.Reason) + ").");
  }
  const std::vector<uint8_t> bytes(read.Bytes.begin(), read.Bytes.end());
  Engine::Result<Replay::ReplayFile> replay = Replay::DecodeReplay(bytes);
  if (!replay.Ok()) return R::Failure("\"" + path + "\": " + replay.Error());
  return replay;
}

Engine::Status WriteReplayFile(const std::string& path, const Replay::ReplayFile& replay) {
  const std::vector<uint8_t> bytes = Replay::EncodeReplay(replay);
  return Engine::WriteFileAtomically(path, {reinterpret_cast<const char*>(bytes.data()), bytes.size()});
}

int RunReplayTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  bool headless = false, diverge = false, json = false, closeAtEnd = false;
  std::optional<uint64_t> maxFrames;
  std::string file, assets = Vesk::DefaultAssetDir().string();
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--headless") {
      headless = true;
    } else if (args[i] == "--diverge") {
      diverge = true;
    } else if (args[i] == "--json") {
      // Changes the form of the headless result and makes refuse repeat its sentence as JSON.
      // Argument errors come before refuse exists, so they go to err alone.
      json = true;
    } else if (args[i] == "--max-frames" && i + 1 < args.size() && !maxFrames) {
      // A second --max-frames, or one with no value after it, fails the condition above and ends
      // as an unknown or repeated argument.
      const std::string& n = args[++i];
      // Twelve digits at most, 999999999999, fit in 64 bits, so stoull cannot overflow. Allowing
      // digits alone also refuses -5, which stoull would wrap to a huge count.
      if (n.empty() || n.size() > 12 || n.find_first_not_of("0123456789") != std::string::npos) {
        err << "upshot replay: --max-frames takes a count of frames, not \"" << n << "\".\n";
        return 2;
      }
      maxFrames = std::stoull(n);
    } else if (args[i] == "--close-at-end") {
      closeAtEnd = true;
    } else if (args[i] == "--assets" && i + 1 < args.size()) {
      assets = args[++i];
    } else if (file.empty() && !args[i].starts_with("--")) {
      file = args[i];
    } else {
      err << "upshot replay: unknown or repeated argument \"" << args[i] << "\".\n";
      return 2;
    }
  }
  if (file.empty()) {
    err << "usage: upshot replay --headless FILE [--diverge] [--json] [--max-frames N] [--assets DIR]\n"
           "       upshot replay FILE [--close-at-end] [--assets DIR]   (in the window)\n";
    return 2;
  }
  // Unplayable: one sentence, on standard error and (with --json) as the line.
  auto refuse = [&](const std::string& sentence) {
    err << "upshot replay: " << sentence << "\n";
    if (json) out << nlohmann::json{{"error", sentence}}.dump() << "\n";
    return 2;
  };
  Engine::Result<Replay::ReplayFile> replay = ReadReplayFile(file);
  if (!replay.Ok()) return refuse(replay.Error());
  // Tested before playback starts, so a long replay costs no playing time. The limit is inclusive:
  // with 600, a replay of 600 frames plays and one of 601 is refused.
  if (maxFrames && replay.Value().tape.FrameCount() > *maxFrames) {
    return refuse("The replay is " + std::to_string(replay.Value().tape.FrameCount()) + " frames long; at most " +
                  std::to_string(*maxFrames) + " are played.");
  }
  // The window has its own exit status, returned as it is; the comparison below belongs to
  // headless playback.
  if (!headless) return WatchInWindow(replay.Value(), {assets, closeAtEnd}, out, err);
  Engine::Result<Playback> played = PlayHeadless(replay.Value(), assets);
  if (!played.Ok()) return refuse(played.Error());
  const Replay::RunEnd& recorded = replay.Value().end;
  if (json) {
    PrintJson(out, replay.Value(), played.Value());
    return played.Value().Matches(recorded) ? 0 : 1;
  }
  out << "played:   " << Describe(played.Value().end) << "\n";
  if (played.Value().Matches(recorded)) {
    out << "matches the recording\n";
    return 0;
  }
  out << "recorded: " << Describe(recorded) << "\n";
  out << "does not match the recording";
  if (diverge) {
    // Set when a checkpoint differed. With checkpoints every 300 frames and a divergence seen at
    // 1200, the line names 900 as the last checkpoint before it, so the cause lies between the
    // two.
    if (played.Value().divergedAt) {
      out << ": the state went its own way by frame " << *played.Value().divergedAt
          << " (last checkpoint before it: " << (*played.Value().divergedAt - replay.Value().checkpointEvery) << ")";
    } else {
      out << ": every checkpoint held, the end differs";
    }
  }
  out << "\n";
  return 1;
}

}  // namespace App
