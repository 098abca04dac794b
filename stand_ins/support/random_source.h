#pragma once
// The stand-ins' own seeded random numbers (SplitMix64), so a run of ads with a fill
// rate or a failure rate plays out the same every time it is given the same seed.
#include <cstdint>

namespace Sdk {

class RandomSource {
 public:
  explicit RandomSource(uint64_t seed = 1) : _state(seed) {}
  void Reseed(uint64_t seed) { _state = seed; }
  // Where the stream stands: Reseed with it goes on from here.
  uint64_t State() const { return _state; }
  uint64_t NextBits();
  // Uniform in [0, 1).
  double Next01();

 private:
  uint64_t _state;
};

}  // namespace Sdk
