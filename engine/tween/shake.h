// A shake: the value jumps between random points around where it was, roughly
// alternating sides, each jump smaller when fading out, landing exactly on the start.
#pragma once

#include <vector>

#include "engine/tween/tween_path.h"
#include "engine/tween/tween_random.h"
#include "engine/tween/tween_value.h"

namespace Engine {

struct ShakeSettings {
  float duration = 0.0f;
  float strength = 1.0f;     // distance of the first waypoint from the rest position
  int vibrato = 10;          // about how many waypoints per second
  float randomness = 90.0f;  // degrees by which each direction may stray
  bool fadeOut = true;       // shrink the jumps and lengthen the segments over time
  // true: each offset is also turned about the up (Y) axis by a random angle, so part of
  // its x goes into z. false keeps every offset in the XY plane (for cameras).
  bool turnAboutUp = true;
};

// Offsets from the rest position, one per waypoint, the last one zero.
std::vector<TweenVec3> ShakeOffsets(const ShakeSettings& settings, const TweenRandom& random);

// The shake's segments from `rest`, linear between waypoints.
std::vector<PathSegment<TweenVec3>> ShakePath(const TweenVec3& rest, const ShakeSettings& settings,
                                              const TweenRandom& random);

}  // namespace Engine
