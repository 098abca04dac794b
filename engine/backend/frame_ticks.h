#pragma once
// Turns the real time a window or a page measured between frames into the
// interval the game runs with: a whole number of ticks of 1/600 s (1/60 s is
// ten of them, so a fixed clock's frames are unchanged). The game's time
// keeps to real time within a few ticks, but holds one interval while the
// frames come at a steady pace: a measured 16.61 ms, 16.74 ms, 16.58 ms all
// run as ten ticks. A tape then keeps a window's frames as long runs of one
// interval instead of a new one each frame.
#include <cstdint>

namespace Engine {

inline constexpr double kTicksPerSecond = 600;

class FrameTicks {
 public:
  // The interval, in seconds of whole ticks, for a frame that really lasted
  // `seconds` (not negative).
  double Next(double seconds);

 private:
  double _owed = 0;     // real ticks gone by that the game has not yet run
  int64_t _steady = 0;  // the interval the frames have been coming at
};

}  // namespace Engine
