#include "engine/core/clock.h"

#include <algorithm>
#include <cmath>

namespace Engine {

void Clock::BeginFrame(double interval) {
  if (interval < 0) interval = 0;
  _now.unscaledDelta = static_cast<float>(interval);
  double scaled = std::min(interval, static_cast<double>(_maxDelta)) *
                  _now.timeScale;  // a scale written during the last frame applies from here
  _now.delta = static_cast<float>(scaled);
  _now.realTime += interval;
  _now.gameTime += scaled;
  _now.fixedAccumulator += scaled;
  ++_now.frame;
}

int Clock::TakeFixedSteps() {
  // A small tolerance keeps 0.02-second steps from slipping a frame through
  // rounding of the accumulated sum.
  constexpr double kTolerance = 1e-9;
  int steps = static_cast<int>(std::floor((_now.fixedAccumulator + kTolerance) / _fixedDelta));
  int maxSteps = static_cast<int>(std::floor(_maxDelta / _fixedDelta));
  if (steps > maxSteps) {
    steps = maxSteps;
    _now.fixedAccumulator = 0;
  } else {
    _now.fixedAccumulator -= steps * static_cast<double>(_fixedDelta);
    if (_now.fixedAccumulator < 0) _now.fixedAccumulator = 0;
  }
  return steps;
}

void Clock::SetTimeScale(float scale) {
  if (scale < 0 || std::isnan(scale)) return;
  _now.timeScale = scale;
}

}  // namespace Engine
