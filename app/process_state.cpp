#include "app/process_state.h"

#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/core/split_mix.h"
#include "game/services/c.h"
#include "game/services/g.h"
#include "game/utils/xrandom.h"

namespace App {

void ResetProcessState(uint64_t seed) {
  G::Reset();
  Engine::Resources::Clear();
  Engine::Log::Clear();
  Utils::XRandom::Seed(seed);
}

uint32_t TweenSeedFor(uint64_t runSeed) {
  // One splitmix64 step with a different increment from the game generator's seeding.
  const uint64_t z = Engine::SplitMixFinish(runSeed + 0xD1B54A32D192ED03ull);
  return static_cast<uint32_t>(z ^ (z >> 32));
}

}  // namespace App
