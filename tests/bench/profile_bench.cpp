// Save-file speed: encoding and decoding a profile with a full 5 x 12 board
// and one with 1,000 themes, one whole save as the game does it (encode,
// write, flush, rename), and the round trip of any save files named in
// $UPSHOT_BENCH_PROFILES (colon-separated), which scripts/profile_bench.sh
// uses to time the same files as .NET.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include <filesystem>
#include <string>

#include "engine/backend/device.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/files/atomic_file.h"
#include "engine/files/paths.h"
#include "engine/files/stored_settings.h"
#include "game/services/c.h"
#include "game/services/g.h"
#include "game/services/profile_codec.h"
#include "game/services/profile_file.h"
#include "game/services/profile_json.h"
#include "game/services/profile_service.h"

namespace {

// Gives the same profile on each call, so the encode, decode, save and load benchmarks all work on
// equal data.
Vesk::Profile FullBoardProfile() {
  Vesk::Profile p;
  p.BestScore = 123456;
  p.Ruby = 42;
  p.Themes = {{"classic"}, {"neon"}, {"wood"}, {"candy"}};
  p.CurrentTheme = "neon";
  p.HasSaved = true;
  // An empty save is assigned first because the loops and the lines after them write through
  // SavedData.
  p.SavedData = Vesk::Profile::SaveData{};
  for (int y = 0; y < 12; ++y) {
    // The shift keeps values between 2 and 2048: x = 4, y = 11 gives 15 % 11 = 4, so 2 << 4 = 32.
    // The two loops place 60 numbers, one to a cell.
    for (int x = 0; x < 5; ++x) p.SavedData->Numbers->push_back(Data::NumberData{2 << ((x + y) % 11), x, y});
  }
  p.SavedData->GridPosX = 0;
  p.SavedData->GridPosY = -2.75f;
  p.SavedData->Score = 98765;
  return p;
}

Vesk::Profile ThousandThemesProfile() {
  Vesk::Profile p;
  p.BestScore = 5;
  p.Ruby = 1;
  for (int i = 0; i < 1000; ++i) {
    std::string id = std::to_string(i);
    // Pads the number to four digits, so 7 becomes "theme-0007" and every id has the same length.
    // With i below 1000 an id has at most three digits, so the unsigned subtraction cannot wrap.
    p.Themes->push_back("theme-" + std::string(4 - id.size(), '0') + id);
  }
  // Must stay one of the ids made above; this is the one for i = 7.
  p.CurrentTheme = "theme-0007";
  return p;
}

// Encode plus decode, what one save and one load cost in the codec.
void RoundTrip(benchmark::State& state, const Vesk::Profile& profile) {
  size_t bytes = 0;
  for (auto _ : state) {
    auto encoded = Vesk::EncodeProfile(profile);
    auto decoded = Vesk::DecodeProfile(encoded);
    bytes = encoded.size();
    benchmark::DoNotOptimize(decoded);
  }
  state.counters["file_bytes"] = static_cast<double>(bytes);
}

void BM_RoundTripFullBoard(benchmark::State& state) { RoundTrip(state, FullBoardProfile()); }
BENCHMARK(BM_RoundTripFullBoard);

void BM_RoundTripThousandThemes(benchmark::State& state) { RoundTrip(state, ThousandThemesProfile()); }
BENCHMARK(BM_RoundTripThousandThemes);

// Runs while the program's globals are initialised, so the files are registered before the
// benchmarks start. The value is the number registered, 0 when the variable is unset.
const int RegisteredFiles = [] {
  const char* files = std::getenv("UPSHOT_BENCH_PROFILES");
  if (files == nullptr) return 0;
  std::string list = files;
  int count = 0;
  // For "a:b", start goes 0, 2, 4 and the loop ends, since 4 is past the size of 3. An empty list
  // gets one pass, whose empty name is skipped.
  for (size_t start = 0; start <= list.size();) {
    // The last name has no colon after it, so find returns npos and the minimum turns that into
    // the end of the list.
    const size_t end = std::min(list.find(':', start), list.size());
    const std::string file = list.substr(start, end - start);
    // Moved on before the empty check, or the continue below would loop forever on "a::b".
    start = end + 1;
    if (file.empty()) continue;
    const auto read = Vesk::ReadProfileFile(file);
    if (read.Result != Vesk::ProfileFileRead::Outcome::Loaded) {
      std::fprintf(stderr, "%s\n", read.Error.c_str());
      // One file that does not load ends the whole program before anything is timed.
      std::exit(1);
    }
    // The profile is captured by value because the benchmark runs long after `read` is gone.
    benchmark::RegisterBenchmark(("BM_RoundTripFile/" + std::filesystem::path(file).filename().string()).c_str(),
                                 [profile = read.Value](benchmark::State& state) { RoundTrip(state, profile); });
    ++count;
  }
  return count;
}();

void BM_EncodeFullBoard(benchmark::State& state) {
  const auto profile = FullBoardProfile();
  size_t bytes = 0;
  for (auto _ : state) {
    auto encoded = Vesk::EncodeProfile(profile);
    bytes = encoded.size();
    benchmark::DoNotOptimize(encoded);
  }
  state.counters["file_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_EncodeFullBoard);

void BM_DecodeFullBoard(benchmark::State& state) {
  const auto encoded = Vesk::EncodeProfile(FullBoardProfile());
  for (auto _ : state) {
    auto decoded = Vesk::DecodeProfile(encoded);
    benchmark::DoNotOptimize(decoded);
  }
  // Bytes over all iterations, from which the library reports decoding throughput.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * encoded.size()));
}
BENCHMARK(BM_DecodeFullBoard);

void BM_EncodeThousandThemes(benchmark::State& state) {
  const auto profile = ThousandThemesProfile();
  for (auto _ : state) benchmark::DoNotOptimize(Vesk::EncodeProfile(profile));
}
BENCHMARK(BM_EncodeThousandThemes);

void BM_DecodeThousandThemes(benchmark::State& state) {
  const auto encoded = Vesk::EncodeProfile(ThousandThemesProfile());
  for (auto _ : state) benchmark::DoNotOptimize(Vesk::DecodeProfile(encoded));
}
BENCHMARK(BM_DecodeThousandThemes);

void BM_DumpFullBoardAsJson(benchmark::State& state) {
  const auto profile = FullBoardProfile();
  for (auto _ : state) benchmark::DoNotOptimize(Vesk::ProfileToJson(profile));
}
BENCHMARK(BM_DumpFullBoardAsJson);

// A temporary data folder for the game, removed afterwards.
class BenchDataFolder {
 public:
  BenchDataFolder() : _dir((std::filesystem::temp_directory_path() / "upshot-bench-XXXXXX").string()) {
    // mkdtemp replaces the six X's inside _dir itself, so from here on _dir holds the real
    // folder's name.
    _made = ::mkdtemp(_dir.data()) != nullptr;
    if (_made) Engine::Paths::Configure({C::AppName, std::filesystem::path(_dir), std::filesystem::path(_dir)});
  }
  ~BenchDataFolder() {
    Engine::Paths::Reset();
    // When mkdtemp failed, the folder is not this object's to remove.
    if (_made) std::filesystem::remove_all(_dir);
  }
  bool Made() const { return _made; }

 private:
  std::string _dir;
  bool _made = false;
};

// Includes fsync, so it measures the disk as much as the code. The service is
// started as the game starts it, through G.Init.
void BM_SaveGridToDisk(benchmark::State& state) {
  // Declared first so that it is destroyed last, after the world, settings and device.
  BenchDataFolder folder;
  if (!folder.Made()) return state.SkipWithError("cannot create a temporary directory");
  Engine::Log::SetEcho(false);
  Engine::World world;
  Engine::InMemorySettings settings;
  Engine::RecordingDevice device;
  // Init is a routine that advances with the world's frames, so the loop below steps them until it
  // finishes; only then is the profile service used.
  const Engine::RoutineHandle init = world.Routines().Start(G::Init({}, {}, settings, device), nullptr);
  while (init.IsRunning()) world.Frame(1.0 / 60);
  // Copied out, because the profile it comes from is a temporary that dies at the end of this
  // line.
  const auto board = *FullBoardProfile().SavedData;
  for (auto _ : state) G::ProfileService()->SaveGrid(board);
  // Done while the settings and device handed to Init still exist.
  G::Reset();
}
BENCHMARK(BM_SaveGridToDisk)->Unit(benchmark::kMicrosecond);

// What start-up does with the save file: read and decode it.
void BM_LoadFromDisk(benchmark::State& state) {
  BenchDataFolder folder;
  if (!folder.Made()) return state.SkipWithError("cannot create a temporary directory");
  const std::filesystem::path file = C::FilePaths::GameData();
  const std::vector<uint8_t> bytes = Vesk::EncodeProfile(FullBoardProfile());
  // The view carries an explicit length, so zero bytes in the encoding do not cut it short; it
  // only borrows `bytes`, which must outlive the call.
  if (!Engine::WriteFileAtomically(file, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())))
    return state.SkipWithError("cannot write the save file");
  for (auto _ : state) benchmark::DoNotOptimize(Vesk::ReadProfileFile(file));
}
BENCHMARK(BM_LoadFromDisk)->Unit(benchmark::kMicrosecond);

}  // namespace
