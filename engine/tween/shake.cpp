/*
 * Generates a shake as random offsets and turns them into timed segments around a rest value.
 * ShakeOffsets chooses directions and distances; ShakePath adds the rest value and pairs each
 * offset with a duration. The random numbers come from the caller's function, so for a repeatable
 * source the order of the draws is part of the result.
 */
#include "engine/tween/shake.h"

#include <cmath>
#include <numbers>

#include "engine/tween/waypoint_timing.h"

namespace Engine {

namespace {

float Radians(float degrees) { return degrees * std::numbers::pi_v<float> / 180.0f; }

}  // namespace

std::vector<TweenVec3> ShakeOffsets(const ShakeSettings& settings, const TweenRandom& random) {
  const int count = WaypointCount(settings.vibrato, settings.duration);
  // With strength 1 and 5 waypoints the decay is 0.2, so a fading shake has offsets of length 1,
  // 0.8, 0.6 and 0.4 before the final zero.
  const float decay = settings.strength / static_cast<float>(count);
  float magnitude = settings.strength;
  float angle = random(0.0f, 360.0f);

  std::vector<TweenVec3> offsets;
  offsets.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count - 1; ++i) {
    if (i > 0) {
      // Roughly back the other way, so the shake keeps crossing its rest position.
      angle = angle - 180.0f + random(-settings.randomness, settings.randomness);
    }
    const float turn = settings.turnAboutUp ? random(-settings.randomness, settings.randomness) : 0.0f;
    const float planarX = magnitude * std::cos(Radians(angle));
    const float planarY = magnitude * std::sin(Radians(angle));
    // Turning about Y moves part of the planar x into z and keeps the offset's length equal to
    // magnitude.
    offsets.push_back({planarX * std::cos(Radians(turn)), planarY, -planarX * std::sin(Radians(turn))});
    if (settings.fadeOut) magnitude -= decay;
  }
  offsets.push_back({0.0f, 0.0f, 0.0f});
  return offsets;
}

std::vector<PathSegment<TweenVec3>> ShakePath(const TweenVec3& rest, const ShakeSettings& settings,
                                              const TweenRandom& random) {
  const std::vector<TweenVec3> offsets = ShakeOffsets(settings, random);
  const int count = static_cast<int>(offsets.size());
  const std::vector<float> durations = settings.fadeOut ? GrowingSegmentDurations(count, settings.duration)
                                                        : EqualSegmentDurations(count, settings.duration);
  std::vector<PathSegment<TweenVec3>> segments;
  segments.reserve(offsets.size());
  for (std::size_t i = 0; i < offsets.size(); ++i) {
    segments.push_back({rest + offsets[i], durations[i]});
  }
  return segments;
}

}  // namespace Engine
