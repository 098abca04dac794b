// Save-file speed: encoding and decoding a profile with a full 5 x 12 board,
// and one whole save as the game does it (encode, write, flush, rename).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "game/services/profile_codec.h"
#include "game/services/profile_file.h"
#include "game/services/profile_json.h"
#include "game/services/profile_service.h"

namespace {

Vesk::Profile FullBoardProfile() {
  Vesk::Profile p;
  p.BestScore = 123456;
  p.Ruby = 42;
  p.Themes = {{"classic"}, {"neon"}, {"wood"}, {"candy"}};
  p.CurrentTheme = "neon";
  p.HasSaved = true;
  p.SavedData = Vesk::Profile::SaveData{};
  for (int y = 0; y < 12; ++y) {
    for (int x = 0; x < 5; ++x) p.SavedData->Numbers->push_back(Data::NumberData{2 << ((x + y) % 11), x, y});
  }
  p.SavedData->GridPosX = 0;
  p.SavedData->GridPosY = -2.75f;
  p.SavedData->Score = 98765;
  return p;
}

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
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * encoded.size()));
}
BENCHMARK(BM_DecodeFullBoard);

void BM_DumpFullBoardAsJson(benchmark::State& state) {
  const auto profile = FullBoardProfile();
  for (auto _ : state) benchmark::DoNotOptimize(Vesk::ProfileToJson(profile));
}
BENCHMARK(BM_DumpFullBoardAsJson);

// Includes fsync, so it measures the disk as much as the code.
void BM_SaveGridToDisk(benchmark::State& state) {
  std::string dir = (std::filesystem::temp_directory_path() / "upshot-bench-XXXXXX").string();
  if (::mkdtemp(dir.data()) == nullptr) {
    state.SkipWithError("cannot create a temporary directory");
    return;
  }
  Vesk::ProfileService service(std::filesystem::path(dir) / "save", [](Vesk::LogLevel, const std::string&) {});
  service.Load();
  const auto board = *FullBoardProfile().SavedData;
  for (auto _ : state) service.SaveGrid(board);
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_SaveGridToDisk)->Unit(benchmark::kMicrosecond);

void BM_LoadFromDisk(benchmark::State& state) {
  std::string dir = (std::filesystem::temp_directory_path() / "upshot-bench-XXXXXX").string();
  if (::mkdtemp(dir.data()) == nullptr) {
    state.SkipWithError("cannot create a temporary directory");
    return;
  }
  const auto file = std::filesystem::path(dir) / "save";
  if (Vesk::WriteFileAtomically(file, Vesk::EncodeProfile(FullBoardProfile()))) {
    state.SkipWithError("cannot write the save file");
    return;
  }
  for (auto _ : state) {
    Vesk::ProfileService service(file);
    service.Load();
    benchmark::DoNotOptimize(service.BestScore());
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_LoadFromDisk)->Unit(benchmark::kMicrosecond);

}  // namespace
