#include "engine/tween/tween_random.h"

#include <memory>
#include <random>

namespace Engine {

TweenRandom MakeSeededTweenRandom(std::uint32_t seed) {
  auto generator = std::make_shared<std::mt19937>(seed);
  return [generator](float min, float max) {
    // 24 random bits: every value is exact in a float and below 1. The standard
    // distributions are avoided because their results differ between libraries.
    const float unit = static_cast<float>((*generator)() >> 8) / 16777216.0f;
    return min + (max - min) * unit;
  };
}

}  // namespace Engine
