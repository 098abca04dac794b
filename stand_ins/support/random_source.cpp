#include "stand_ins/support/random_source.h"

#include "engine/core/split_mix.h"

namespace Sdk {

uint64_t RandomSource::NextBits() { return Engine::SplitMixNext(_state); }

// The top 53 bits make every double in [0, 1) step equally likely and never reach 1.
double RandomSource::Next01() { return static_cast<double>(NextBits() >> 11) * 0x1.0p-53; }

}  // namespace Sdk
