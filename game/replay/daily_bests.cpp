/*
 * Keeps its best scores by loading the whole file into a map, changing the map and writing all of
 * it back; nothing stays in memory between calls. Parse decides whether the text is accepted, and
 * ReadDailyBests turns a missing file and a refused one alike into an empty map. The writer
 * therefore has to stay within what Parse accepts, or the next read loses every day at once.
 */
#include "game/replay/daily_bests.h"

#include <algorithm>
#include <charconv>
#include <sstream>
#include <system_error>

#include "engine/core/log.h"
#include "engine/files/atomic_file.h"
#include "engine/files/regular_file.h"
#include "game/replay/daily_seed.h"

namespace Replay {

namespace {
// Twice what the kept days take, so that a hand-edited file still reads.
constexpr std::size_t kMostFileBytes = 4096;
constexpr int64_t kMostScore = 2147483647;

// One bad line refuses the whole text, and an empty line counts as bad because it has no space.
// Empty text gives an empty map, which is not a refusal.
std::optional<std::map<std::string, int64_t>> Parse(const std::string& text) {
  std::map<std::string, int64_t> bests;
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    const std::size_t space = line.find(' ');
    if (space == std::string::npos || !ParseDay(line.substr(0, space))) return std::nullopt;
    int64_t score = 0;
    const char* first = line.data() + space + 1;
    const char* last = line.data() + line.size();
    auto [at, ec] = std::from_chars(first, last, score);
    // from_chars stops at the first character it cannot use, so the test of `at` refuses "120x"
    // and "120 ". A number too big for 64 bits sets `ec`.
    if (ec != std::errc() || at != last || first == last || score < 0 || score > kMostScore) return std::nullopt;
    if (!bests.emplace(line.substr(0, space), score).second) return std::nullopt;  // a day twice
  }
  if (bests.size() > kDailyBestsKept) return std::nullopt;
  return bests;
}
}  // namespace

std::map<std::string, int64_t> ReadDailyBests(const std::filesystem::path& dataDir) {
  const std::filesystem::path path = dataDir / kDailyBestsFileName;
  std::error_code ec;
  if (std::filesystem::is_symlink(path, ec)) {
    Engine::Log::Warning("The daily bests " + path.string() + " are a symbolic link; they are not read.");
    return {};
  }
  const Engine::RegularFileRead read = Engine::ReadRegularFile(path, kMostFileBytes);
  if (read.Result == Engine::RegularFileRead::Kind::Missing) return {};
  std::optional<std::map<std::string, int64_t>> bests;
  if (read.Ok()) bests = Parse(read.Bytes);
  if (!bests) {
    Engine::Log::Warning("The daily bests " + path.string() + " are refused: " +
                         (read.Ok() ? std::string("a line is not a day and a score") : read.Reason) + ".");
    return {};
  }
  return *bests;
}

std::optional<int64_t> DailyBest(const std::filesystem::path& dataDir, const std::string& day) {
  const std::map<std::string, int64_t> bests = ReadDailyBests(dataDir);
  auto it = bests.find(day);
  if (it == bests.end()) return std::nullopt;
  return it->second;
}

int64_t RecordDailyScore(const std::filesystem::path& dataDir, const std::string& day, int64_t score) {
  std::map<std::string, int64_t> bests = ReadDailyBests(dataDir);
  if (!ParseDay(day)) return score;
  // Clamping keeps the written number inside the range Parse takes.
  score = std::clamp<int64_t>(score, 0, kMostScore);
  if (auto it = bests.find(day); it != bests.end() && score <= it->second) return it->second;
  // With 62 days held, a 63rd pushes out the smallest key. A day older than all the others is
  // itself the one dropped, though its score is still returned.
  bests[day] = score;
  // The days sort as their dates do: the oldest go first.
  while (bests.size() > kDailyBestsKept) bests.erase(bests.begin());
  std::string text;
  for (const auto& [d, s] : bests) text += d + " " + std::to_string(s) + "\n";
  if (const Engine::Status written = Engine::WriteFileAtomically(dataDir / kDailyBestsFileName, text); !written)
    Engine::Log::Warning("The daily best was not kept: " + written.Error());
  return score;
}

}  // namespace Replay
