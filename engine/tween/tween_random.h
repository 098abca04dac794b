// Where shakes get their randomness from, so tests and replays can fix it.
#pragma once

#include <cstdint>
#include <functional>

namespace Engine {

// A uniform float in [min, max).
using TweenRandom = std::function<float(float min, float max)>;

// The default source: a fixed-seed generator whose output is the same on every
// platform and standard library, so a run is reproducible.
TweenRandom MakeSeededTweenRandom(std::uint32_t seed = 5489u);

}  // namespace Engine
