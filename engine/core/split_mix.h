#pragma once
// splitmix64: the small, well-tested mixer that seeds the game's generator,
// the tweens' and the stand-ins', and gives the bots their own stream. The
// same numbers on every machine and standard library.
#include <cstdint>

namespace Engine {

// The mix of one 64-bit value.
constexpr uint64_t SplitMixFinish(uint64_t z) {
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

// Advances `state` by the golden-ratio step and returns the next number.
constexpr uint64_t SplitMixNext(uint64_t& state) { return SplitMixFinish(state += 0x9E3779B97F4A7C15ull); }

}  // namespace Engine
