#pragma once
// Starting the next run of a session with a seed of its own, as autoplay does
// at each run's start: the game's generator and the tweens' are set as a
// fresh start with that seed sets them. A replay keeps each such seed, with
// the frame it came before, so that playback seeds the same runs.
#include <cstdint>

namespace App {

class GameApp;

// The kind of a replay's outside answer that holds such a seed (its value the
// seed in decimal).
inline constexpr const char* kRunSeedAnswer = "run-seed";

void SeedRun(GameApp& app, uint64_t seed);

}  // namespace App
