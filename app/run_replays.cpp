#include "app/run_replays.h"

#include <algorithm>
#include <charconv>
#include <system_error>

#include "engine/core/log.h"
#include "engine/files/atomic_file.h"
#include "engine/files/regular_file.h"
#include "game/services/c.h"
#include "game/services/profile_codec.h"

namespace App {

namespace {

constexpr std::string_view kPrefix = "run-", kSuffix = ".replay";

std::optional<Replay::ReplayFile>& LastRun() {
  static std::optional<Replay::ReplayFile> last;
  return last;
}

// The number in "run-N.replay", or none for any other name.
std::optional<uint64_t> RunNumber(const std::string& name) {
  if (name.size() <= kPrefix.size() + kSuffix.size() || !name.starts_with(kPrefix) || !name.ends_with(kSuffix))
    return std::nullopt;
  const char* first = name.data() + kPrefix.size();
  const char* last = name.data() + name.size() - kSuffix.size();
  uint64_t n = 0;
  auto [at, ec] = std::from_chars(first, last, n);
  if (ec != std::errc() || at != last) return std::nullopt;
  return n;
}

struct Found {
  uint64_t number;
  std::filesystem::path path;
};

// The run files in the folder, the newest (highest number) first; none when
// the folder is missing or is not a real folder.
std::vector<Found> RunFiles(const std::filesystem::path& folder) {
  std::vector<Found> found;
  std::error_code ec;
  if (std::filesystem::is_symlink(folder, ec) || !std::filesystem::is_directory(folder, ec)) return found;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    if (std::optional<uint64_t> n = RunNumber(entry.path().filename().string())) found.push_back({*n, entry.path()});
  }
  std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) { return a.number > b.number; });
  return found;
}

std::optional<Replay::ReplayFile> ReadKept(const std::filesystem::path& path) {
  std::error_code ec;
  if (std::filesystem::is_symlink(path, ec)) {
    Engine::Log::Warning("The kept replay " + path.string() + " is a symbolic link; it is not read.");
    return std::nullopt;
  }
  const Engine::RegularFileRead read = Engine::ReadRegularFile(path, kMostKeptReplayBytes);
  if (!read.Ok()) {
    Engine::Log::Warning("The kept replay " + path.string() + " is skipped: " +
                         (read.Result == Engine::RegularFileRead::Kind::TooBig ? "it is too large" : read.Reason) +
                         ".");
    return std::nullopt;
  }
  Engine::Result<Replay::ReplayFile> replay =
      Replay::DecodeReplay({reinterpret_cast<const uint8_t*>(read.Bytes.data()), read.Bytes.size()});
  if (!replay.Ok()) {
    Engine::Log::Warning("The kept replay " + path.string() + " is skipped: " + replay.Error());
    return std::nullopt;
  }
  return replay.Take();
}

}  // namespace

std::filesystem::path KeptRunsFolder(const std::filesystem::path& dataDir) {
#ifdef __EMSCRIPTEN__
  // The page keeps the data folder's own files in localStorage, not those of folders inside it.
  return dataDir;
#else
  return dataDir / kRunReplaysFolder;
#endif
}

std::vector<KeptRun> ListKeptRuns(const std::filesystem::path& dataDir) {
  std::vector<KeptRun> kept;
  for (const Found& f : RunFiles(KeptRunsFolder(dataDir))) {
    std::optional<Replay::ReplayFile> replay = ReadKept(f.path);
    if (replay) kept.push_back({f.path, replay->seed, replay->challengeDay, replay->end, false});
  }
  auto best = std::max_element(kept.begin(), kept.end(),
                               [](const KeptRun& a, const KeptRun& b) { return a.end.score < b.end.score; });
  if (best != kept.end()) best->best = true;
  return kept;
}

Engine::Status KeepFinishedRun(const std::filesystem::path& dataDir, const Replay::ReplayFile& run) {
  LastRun() = run;
  const std::vector<uint8_t> bytes = Replay::EncodeReplay(run);
  auto refuse = [](const std::string& sentence) {
    Engine::Log::Warning(sentence);
    return Engine::Status::Failure(sentence);
  };
  if (bytes.size() > kMostKeptReplayBytes) {
    return refuse("The run's replay is not kept: it is larger (" + std::to_string(bytes.size()) +
                  " bytes) than a kept one may be.");
  }
  const std::filesystem::path folder = KeptRunsFolder(dataDir);
  std::error_code ec;
  if (std::filesystem::is_symlink(folder, ec))
    return refuse("The run's replay is not kept: " + folder.string() + " is a symbolic link.");
  std::vector<Found> files = RunFiles(folder);
  const uint64_t number = files.empty() ? 1 : files.front().number + 1;
  const std::filesystem::path path = folder / (std::string(kPrefix) + std::to_string(number) + std::string(kSuffix));
  if (const Engine::Status written =
          Engine::WriteFileAtomically(path, {reinterpret_cast<const char*>(bytes.data()), bytes.size()});
      !written) {
    return refuse("The run's replay is not kept: " + written.Error());
  }
  // The newest runs stay, and the best of all (this one among them).
  // The newest runs stay, and the best of all (this one among them); older
  // files go, those that do not read among them.
  std::filesystem::path best;
  for (const KeptRun& k : ListKeptRuns(dataDir)) {
    if (k.best) best = k.file;
  }
  files = RunFiles(folder);
  for (std::size_t i = kLastRunsKept; i < files.size(); ++i) {
    if (files[i].path != best) std::filesystem::remove(files[i].path, ec);
  }
  return Engine::Done{};
}

FinishedRuns GetFinishedRuns(const std::filesystem::path& dataDir) { return {LastRun(), ListKeptRuns(dataDir)}; }

void ForgetLastRun() { LastRun().reset(); }

bool ContinuesSavedRun(const Replay::ReplayFile& replay) {
  for (const Replay::StartFile& f : replay.startFiles) {
    if (f.name != C::FilePaths::GameDataFileName) continue;
    Nrbf::Result<Vesk::Profile> profile = Vesk::DecodeProfile(f.bytes);
    if (profile.Ok() && (profile.Value().HasSaved || profile.Value().SavedData)) return true;
  }
  return false;
}

}  // namespace App
