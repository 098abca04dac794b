#pragma once
// A bot's own random stream (splitmix64), seeded per run, so that its
// choices never draw on the game's generator and are the same on every
// machine and standard library.
#include <cstdint>

#include "engine/core/split_mix.h"

namespace App {

class BotRandom {
 public:
  explicit BotRandom(uint64_t seed) : _state(seed) {}
  uint64_t Next() { return Engine::SplitMixNext(_state); }
  // 0 to n - 1; n must be at least 1.
  int Below(int n) { return static_cast<int>(((Next() >> 32) * static_cast<uint64_t>(n)) >> 32); }

 private:
  uint64_t _state;
};

}  // namespace App
