#pragma once
// What a run leaves behind in the process: the service locator, the resource
// registry, the log, the random generator and the save file's path. Putting it
// back lets several runs share one process (tests, replays) and still be the
// runs that fresh processes would make.
#include <cstdint>

namespace App {

// Back to the state of a new process, with the game's random generator seeded
// from `seed`.
void ResetProcessState(uint64_t seed);

// The tween library's random source for a run of this seed: its own stream,
// not a copy of the game's generator.
uint32_t TweenSeedFor(uint64_t runSeed);

}  // namespace App
