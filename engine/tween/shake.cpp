#include "engine/tween/shake.h"

#include "engine/core/exact_trig.h"
#include "engine/tween/waypoint_timing.h"

namespace Engine {

std::vector<TweenVec3> ShakeOffsets(const ShakeSettings& settings, const TweenRandom& random) {
  const int count = WaypointCount(settings.vibrato, settings.duration);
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
    // Our own sine and cosine: the shake moves the board's numbers, so its
    // offsets must be the same bits in every build.
    const float planarX = magnitude * CosDegrees(angle);
    const float planarY = magnitude * SinDegrees(angle);
    offsets.push_back({planarX * CosDegrees(turn), planarY, -planarX * SinDegrees(turn)});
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
