#include "app/replay_tool.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ostream>

#include "app/replay_session.h"
#include "engine/platform/atomic_file.h"
#include "game/services/config_loader.h"

namespace App {

namespace {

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

std::string Describe(const Replay::RunEnd& end) {
  char hash[19];
  std::snprintf(hash, sizeof hash, "0x%016llx", static_cast<unsigned long long>(end.stateHash));
  return "frames " + std::to_string(end.frames) + ", score " + std::to_string(end.score) + ", highest tile " +
         std::to_string(end.highestTile) + ", " + EndingName(end.ending) + ", hash " + hash;
}

}  // namespace

Engine::Result<Replay::ReplayFile> ReadReplayFile(const std::string& path) {
  using R = Engine::Result<Replay::ReplayFile>;
  // Without blocking, so that a pipe in the file's place cannot hang the read.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return R::Failure("The replay \"" + path + "\" cannot be opened (" + std::strerror(errno) + ").");
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return R::Failure("The replay \"" + path + "\" is not a regular file.");
  }
  std::vector<uint8_t> bytes(std::min<std::size_t>(static_cast<std::size_t>(info.st_size), Replay::kMaxReplayBytes) +
                             1);
  std::size_t filled = 0;
  while (filled < bytes.size()) {
    const ssize_t n = ::read(fd, bytes.data() + filled, bytes.size() - filled);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    filled += static_cast<std::size_t>(n);
  }
  ::close(fd);
  bytes.resize(filled);
  Engine::Result<Replay::ReplayFile> replay = Replay::DecodeReplay(bytes);
  if (!replay.Ok()) return R::Failure("\"" + path + "\": " + replay.Error());
  return replay;
}

std::string WriteReplayFile(const std::string& path, const Replay::ReplayFile& replay) {
  const std::vector<uint8_t> bytes = Replay::EncodeReplay(replay);
  return Engine::WriteFileAtomically(path, {reinterpret_cast<const char*>(bytes.data()), bytes.size()});
}

int RunReplayTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  bool headless = false, diverge = false;
  std::string file, assets = Vesk::DefaultAssetDir().string();
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--headless") {
      headless = true;
    } else if (args[i] == "--diverge") {
      diverge = true;
    } else if (args[i] == "--assets" && i + 1 < args.size()) {
      assets = args[++i];
    } else if (file.empty() && !args[i].starts_with("--")) {
      file = args[i];
    } else {
      err << "upshot replay: unknown or repeated argument \"" << args[i] << "\".\n";
      return 2;
    }
  }
  if (file.empty() || !headless) {
    err << "usage: upshot replay --headless FILE [--diverge] [--assets DIR]\n";
    return 2;
  }
  Engine::Result<Replay::ReplayFile> replay = ReadReplayFile(file);
  if (!replay.Ok()) {
    err << "upshot replay: " << replay.Error() << "\n";
    return 2;
  }
  Engine::Result<Playback> played = PlayHeadless(replay.Value(), assets);
  if (!played.Ok()) {
    err << "upshot replay: " << played.Error() << "\n";
    return 2;
  }
  const Replay::RunEnd& recorded = replay.Value().end;
  out << "played:   " << Describe(played.Value().end) << "\n";
  if (played.Value().Matches(recorded)) {
    out << "matches the recording\n";
    return 0;
  }
  out << "recorded: " << Describe(recorded) << "\n";
  out << "does not match the recording";
  if (diverge) {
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
