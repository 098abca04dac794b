// The outside services' stand-ins: one frame of the ad stand-in with every format busy,
// one score report to a full leaderboard (atomic write), and reading that file back.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "stand_ins/ads/simulated_ad_network.h"
#include "stand_ins/games/score_store.h"
#include "tests/support/temp_dir.h"

namespace {

void BM_AdNetworkFrame(benchmark::State& state) {
  Sdk::SimulatedAdNetwork network({.Latency = 1e6, .VideoSeconds = 600});
  network.Initialize("app");
  Sdk::BannerAd* banner = network.CreateBanner("banner", Sdk::AdPosition::Bottom);
  Sdk::InterstitialAd* interstitial = network.CreateInterstitial("interstitial");
  int events = 0;
  banner->OnAdLoaded.Add([&] { ++events; });
  if (!network.SetSettings({.Latency = 0, .VideoSeconds = 600}))
    return state.SkipWithError("the settings were refused");
  network.Rewarded().Load("video");
  // With the latency at zero, a tick of no time is enough to deliver the load, so Show has a video
  // to play. The latency is raised only afterwards, for the two loads below.
  network.Tick(0);
  network.Rewarded().Show();
  if (!network.SetSettings({.Latency = 60, .VideoSeconds = 600}))
    return state.SkipWithError("the settings were refused");
  banner->Load();
  interstitial->Load();
  for (auto _ : state) {
    // A billion passes add up to one second, far short of the 600 second video, so the state stays
    // the same throughout the measurement.
    network.Tick(1e-9);
    benchmark::DoNotOptimize(network.Showing());
  }
  benchmark::DoNotOptimize(events);
}
BENCHMARK(BM_AdNetworkFrame);

std::map<std::string, std::vector<Sdk::StoredScore>> FullBoard() {
  std::map<std::string, std::vector<Sdk::StoredScore>> boards;
  // Scores fall by 997 as times rise by a second: 1000000, then 999003, then 998006. No two
  // entries are equal and they are already in descending order.
  for (int i = 0; i < static_cast<int>(Sdk::ScoreStore::kMaxScoresPerBoard); ++i)
    boards["CgkI-leaderboard"].push_back({1000000 - i * 997, 1714521600 + i});
  return boards;
}

void BM_ReportScoreToAFullLeaderboard(benchmark::State& state) {
  TestSupport::TempDir dir;
  const auto file = dir / Sdk::ScoreStore::FileName;
  TestSupport::WriteText(file, Sdk::EncodeScores(FullBoard()));
  Sdk::ScoreStore store(file);
  store.Load();
  int64_t score = 0;
  for (auto _ : state)
    if (!store.Add("CgkI-leaderboard", {++score, 1714521600}).Ok()) state.SkipWithError("write failed");
  state.counters["file_bytes"] = static_cast<double>(std::filesystem::file_size(file));
}
// Wall time is used because waiting for the disk would not show up as processor time.
BENCHMARK(BM_ReportScoreToAFullLeaderboard)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LoadAFullLeaderboardFile(benchmark::State& state) {
  TestSupport::TempDir dir;
  const auto file = dir / Sdk::ScoreStore::FileName;
  TestSupport::WriteText(file, Sdk::EncodeScores(FullBoard()));
  for (auto _ : state) {
    // A new store on each pass makes the load start from nothing, not from scores already held.
    Sdk::ScoreStore store(file);
    store.Load();
    benchmark::DoNotOptimize(store.Scores("CgkI-leaderboard").size());
  }
}
BENCHMARK(BM_LoadAFullLeaderboardFile)->Unit(benchmark::kMicrosecond);

}  // namespace
