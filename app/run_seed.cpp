#include "app/run_seed.h"

#include <optional>

#include "app/game_app.h"
#include "app/process_state.h"
#include "app/run_ads.h"
#include "engine/core/split_mix.h"
#include "engine/tween/tween_manager.h"
#include "engine/tween/tween_random.h"
#include "game/replay/daily_seed.h"
#include "game/replay/run_start.h"
#include "game/services/profile_service.h"
#include "game/utils/xrandom.h"

namespace App {

namespace {
struct RunSeeds {
  uint64_t sessionSeed = 0;
  std::optional<uint64_t> next;
  std::optional<Engine::Clock::Reading> nextClock;
  std::optional<std::string> nextAds;
  RunStart current;
  std::function<void(const RunStart&)> observer;
};

RunSeeds& Seeds() {
  static RunSeeds seeds;
  return seeds;
}

uint64_t DrawSeed(uint64_t runNumber) {
  RunSeeds& s = Seeds();
  if (s.next) return *std::exchange(s.next, std::nullopt);
  if (Replay::PlayingDaily()) {
    if (std::optional<int64_t> day = Replay::ParseDay(Replay::Today())) return Replay::DailySeed(*day);
  }
  if (runNumber == 1) return s.sessionSeed;
  uint64_t state = s.sessionSeed + runNumber;
  return Engine::SplitMixNext(state);
}
}  // namespace

void SeedRun(GameApp& app, uint64_t seed) {
  Utils::XRandom::Seed(seed);
  app.World().Tweens().SetRandom(Engine::MakeSeededTweenRandom(TweenSeedFor(seed)));
}

void SeedRunsAsTheyStart(GameApp& app) {
  Replay::ResetRunStart();
  Seeds() = RunSeeds{};
  Seeds().sessionSeed = app.Seed();
  Replay::SetRunStartHook([&app] {
    RunStart& run = Seeds().current;
    run.number += 1;
    run.seed = DrawSeed(run.number);
    const bool daily = Replay::PlayingDaily() && Replay::ParseDay(Replay::Today()) &&
                       run.seed == Replay::DailySeed(*Replay::ParseDay(Replay::Today()));
    run.challengeDay = daily ? Replay::Today() : "";
    run.atOnce = Replay::RunStartedAtOnce();
    const Vesk::ProfileService* profile = app.Profile();
    run.continuesSavedRun = profile && profile->HasSaved();
    if (RunSeeds& s = Seeds(); s.nextClock) app.World().Time().Set(*std::exchange(s.nextClock, std::nullopt));
    run.clock = app.World().Time().Read();
    if (RunSeeds& s = Seeds(); s.nextAds) RestoreRunAds(app, *std::exchange(s.nextAds, std::nullopt));
    run.ads = SaveRunAds(app);
    SeedRun(app, run.seed);
    if (Seeds().observer) Seeds().observer(run);
  });
}

void SetRunStartObserver(std::function<void(const RunStart&)> observer) { Seeds().observer = std::move(observer); }

void SetNextRunSeed(uint64_t seed) { Seeds().next = seed; }

void SetNextRunClock(const Engine::Clock::Reading& clock) { Seeds().nextClock = clock; }

void SetNextRunAds(std::string ads) { Seeds().nextAds = std::move(ads); }

const RunStart& CurrentRun() { return Seeds().current; }

}  // namespace App
