#include "engine/backend/frame_ticks.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {
// How far the game's time may drift from real time before a frame catches it
// up: more than a frame's measured jitter, well under what a player notices.
constexpr double kSlackTicks = 3;
// An interval this long is a stall, not a pace to keep.
constexpr double kMaxTicks = 3600 * kTicksPerSecond;
}  // namespace

double FrameTicks::Next(double seconds) {
  const double real = std::clamp(std::isfinite(seconds) ? seconds * kTicksPerSecond : 0.0, 0.0, kMaxTicks);
  _owed += real;
  int64_t ticks = _steady;
  if (std::fabs(_owed - static_cast<double>(ticks)) > kSlackTicks) {
    // Caught up at once; the pace from here on is the one this frame came at.
    ticks = std::max<int64_t>(0, std::llround(_owed));
    _steady = std::llround(real);
  }
  _owed -= static_cast<double>(ticks);
  return static_cast<double>(ticks) / kTicksPerSecond;
}

}  // namespace Engine
