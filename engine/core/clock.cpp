#include "engine/core/clock.h"

#include <algorithm>
#include <cmath>

namespace Engine {

void Clock::BeginFrame(double interval) {
  if (interval < 0) interval = 0;
  _unscaledDelta = static_cast<float>(interval);
  double scaled = std::min(interval, static_cast<double>(_maxDelta)) *
                  _timeScale;  // a scale written during the last frame applies from here
  _delta = static_cast<float>(scaled);
  _realTime += interval;
  _gameTime += scaled;
  _fixedAccumulator += scaled;
  ++_frame;
}

int Clock::TakeFixedSteps() {
  // A small tolerance keeps 0.02-second steps from slipping a frame through
  // rounding of the accumulated sum.
  constexpr double kTolerance = 1e-9;
  int steps = static_cast<int>(std::floor((_fixedAccumulator + kTolerance) / _fixedDelta));
  int maxSteps = static_cast<int>(std::floor(_maxDelta / _fixedDelta));
  if (steps > maxSteps) {
    steps = maxSteps;
    _fixedAccumulator = 0;
  } else {
    _fixedAccumulator -= steps * static_cast<double>(_fixedDelta);
    if (_fixedAccumulator < 0) _fixedAccumulator = 0;
  }
  return steps;
}

void Clock::SetTimeScale(float scale) {
  if (scale < 0 || std::isnan(scale)) return;
  _timeScale = scale;
}

Clock::Reading Clock::Read() const {
  return {_realTime, _gameTime, _delta, _unscaledDelta, _timeScale, _fixedAccumulator, _frame};
}

void Clock::Set(const Reading& r) {
  _realTime = r.realTime;
  _gameTime = r.gameTime;
  _delta = r.delta;
  _unscaledDelta = r.unscaledDelta;
  _timeScale = r.timeScale;
  _fixedAccumulator = r.fixedAccumulator;
  _frame = r.frame;
}

}  // namespace Engine
