// The cloud service's costs on the main loop: one analytics event appended (and with the
// file at its cap, where the oldest lines are dropped now and then), decoding "configs",
// and one frame of the watcher, the manager and the stand-ins while a fetch is out to a
// server that does not answer.
#include <benchmark/benchmark.h>

#include <chrono>
#include <thread>

#include "engine/backend/reachability.h"
#include "engine/core/world.h"
#include "game/services/cloud_configs.h"
#include "game/services/cloud_manager.h"
#include "game/services/network_helper.h"
#include "stand_ins/analytics/json_lines_analytics.h"
#include "stand_ins/remote_config/local_remote_config.h"
#include "stand_ins/support/service_pump.h"
#include "tests/support/loopback_http_server.h"
#include "tests/support/temp_dir.h"

namespace {

// Shared body of the two analytics benchmarks, which differ only in `maxBytes`. Each call starts
// with a new temporary folder, so the file grows from nothing, and `dir` is declared first so that
// it outlives the analytics object writing into it.
void LogEvents(benchmark::State& state, size_t maxBytes) {
  TestSupport::TempDir dir;
  Sdk::JsonLinesAnalytics analytics(dir / Sdk::JsonLinesAnalytics::FileName, maxBytes);
  analytics.SetAnalyticsCollectionEnabled(true);
  analytics.SetUserProperty(Sdk::AnalyticsNames::UserPropertySignUpMethod, "Google");
  for (auto _ : state)
    analytics.LogEvent(Sdk::AnalyticsNames::EventSpendVirtualCurrency,
                       {{Sdk::AnalyticsNames::ParameterItemName, std::string("theme_night")},
                        {Sdk::AnalyticsNames::ParameterValue, int64_t{25}},
                        {Sdk::AnalyticsNames::ParameterVirtualCurrencyName, std::string("ruby")}});
  // Read after the timed loop, so the size shows how far the file grew and whether the run came
  // near `maxBytes`.
  state.counters["fileBytes"] = static_cast<double>(std::filesystem::file_size(analytics.File()));
}

// A cap 64 times the default puts off the dropping of old lines, leaving mostly the plain append
// in the figure.
void BM_AnalyticsEvent(benchmark::State& state) { LogEvents(state, Sdk::JsonLinesAnalytics::kDefaultMaxBytes * 64); }
BENCHMARK(BM_AnalyticsEvent);

void BM_AnalyticsEventAtTheCap(benchmark::State& state) { LogEvents(state, Sdk::JsonLinesAnalytics::kDefaultMaxBytes); }
BENCHMARK(BM_AnalyticsEventAtTheCap);

void BM_DecodeConfigs(benchmark::State& state) {
  const std::string text =
      R"({"versions":12,"countAds":3,"android":{"AppId":"ca-app-pub-0000000000000000~0000000000","BannerId":"b",)"
      R"("InterstitialId":"i","RewardVideoId":"r"},"ios":{"AppId":"ca-app-pub-1","BannerId":"b","InterstitialId":"i",)"
      R"("RewardVideoId":"r"}})";
  for (auto _ : state) benchmark::DoNotOptimize(Vesk::DecodeConfigs(text));
}
BENCHMARK(BM_DecodeConfigs);

void BM_FrameWithAFetchOut(benchmark::State& state) {
  TestSupport::LoopbackHttpServer server([](int, const std::string&) {
    return TestSupport::HttpReply{.Delivery = TestSupport::HttpReply::Kind::Hold, .Body = ""};
  });
  Engine::SwitchedReachability device;
  device.SetReachable(true);
  Sdk::LocalDependencyCheck dependencies;
  Sdk::LocalRemoteConfig remote({server.Url(), 600, 0});
  TestSupport::TempDir dir;
  Sdk::JsonLinesAnalytics analytics(dir / Sdk::JsonLinesAnalytics::FileName);
  NetworkHelper::ResetForTests();
  CloudManager::ResetForTests();
  NetworkHelper::AttachPlatform(&device);
  CloudManager::AttachPlatform({&dependencies, &remote, &analytics});
  {
    Engine::World world;
    world.CreateObject("Pump")->AddComponent<Sdk::ServicePump>()->Services = {&dependencies, &remote};
    world.CreateObject("NetworkHelper")->AddComponent<NetworkHelper>();
    CloudManager* manager = world.CreateObject("CloudManager")->AddComponent<CloudManager>();
    // 620 frames of 1/60 s are about 10.3 s of game time, in which the fetch has to start: the
    // wait that follows runs no frames and ends only once the server holds a request.
    for (int i = 0; i < 620; ++i) world.Frame(1.0 / 60.0);
    while (!server.Holding()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    for (auto _ : state) world.Frame(1.0 / 60.0);
    // Both counters are taken before the cancel, so they describe the state the timed frames ran
    // in.
    state.counters["fetchesOut"] = static_cast<double>(remote.FetchesRunning());
    state.counters["initialized"] = manager->IsCloudInitialized();
    remote.CancelFetches();
  }
  // The attached pointers refer to locals of this function, so they are cleared before those go
  // out of scope.
  NetworkHelper::AttachPlatform(nullptr);
  CloudManager::AttachPlatform({});
}
BENCHMARK(BM_FrameWithAFetchOut);

}  // namespace
