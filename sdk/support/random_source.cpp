#include "sdk/support/random_source.h"

namespace Sdk {

uint64_t RandomSource::NextBits() {
  uint64_t z = (_state += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

// The top 53 bits make every double in [0, 1) step equally likely and never reach 1.
double RandomSource::Next01() { return static_cast<double>(NextBits() >> 11) * 0x1.0p-53; }

}  // namespace Sdk
