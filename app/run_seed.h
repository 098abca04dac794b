#pragma once
// Every run of a session starts from a seed of its own, drawn as it begins:
// the game's generator and the tweens' are set as a fresh start with that
// seed sets them, so that a run replays on its own from its seed. The first
// run of a session plays the session's seed; each later one the next of a
// stream that seed starts, unless told otherwise (autoplay gives its runs
// seeds of their own, the daily challenge plays the day's, a playback the
// recorded one).
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/clock.h"

namespace App {

class GameApp;

// The kind of a replay's outside answer that holds the seed of the session's
// next run (its value the seed in decimal).
inline constexpr const char* kRunSeedAnswer = "run-seed";

void SeedRun(GameApp& app, uint64_t seed);

// How the run now under way began.
struct RunStart {
  // Counts the session's runs; 0 before the first.
  uint64_t number = 0;
  uint64_t seed = 0;
  // The daily challenge's day, or empty.
  std::string challengeDay;
  // It began at once (the run before asked to go again), without the start button.
  bool atOnce = false;
  // It goes on from a run saved before it.
  bool continuesSavedRun = false;
  // The world's clock as it began.
  Engine::Clock::Reading clock;
  // What its ads held as it began (app/run_ads.h).
  std::string ads;
};

// Seeds each run of `app` as it begins, from now on (the game's start does).
void SeedRunsAsTheyStart(GameApp& app);
// Hears of each run after it was seeded and before its first number (a
// recorder); empty to stop.
void SetRunStartObserver(std::function<void(const RunStart&)> observer);
// The seed of the session's next run, over the one it would draw.
void SetNextRunSeed(uint64_t seed);
// The clock the session's next run starts with, over its own (a playback).
void SetNextRunClock(const Engine::Clock::Reading& clock);
// What the session's next run's ads hold as it begins, over their own (a
// playback); a state that does not fit leaves them as they are, and the
// run's `ads` then tells it.
void SetNextRunAds(std::string ads);
const RunStart& CurrentRun();

}  // namespace App
