#include "app/process_state.h"

#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "game/services/c.h"
#include "game/services/g.h"
#include "game/utils/xrandom.h"

namespace App {

void ResetProcessState(uint64_t seed) {
  G::Reset();
  C::FilePaths::ForgetGameData();
  Engine::Resources::Clear();
  Engine::Log::Clear();
  Utils::XRandom::Seed(seed);
}

uint32_t TweenSeedFor(uint64_t runSeed) {
  // One splitmix64 step with a different increment from the game generator's seeding.
  uint64_t z = runSeed + 0xD1B54A32D192ED03ull;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  z ^= z >> 31;
  return static_cast<uint32_t>(z ^ (z >> 32));
}

}  // namespace App
