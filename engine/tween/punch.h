// A punch: the value jumps out by an offset and swings back and forth around where it
// was, each swing smaller, landing exactly on the start value.
#pragma once

#include <algorithm>
#include <vector>

#include "engine/tween/tween_path.h"
#include "engine/tween/waypoint_timing.h"

namespace Engine {

struct PunchSettings {
  float duration = 0.0f;
  int vibrato = 10;         // about how many swings per second
  float elasticity = 1.0f;  // 0..1: how far the rebounds go past the rest value
};

// Offsets from the rest value, one per waypoint: +punch, then alternately rebounds
// (-punch * k * elasticity) and swings (+punch * k) with k shrinking by 1/n each
// waypoint, and a final 0.
template <class T>
std::vector<T> PunchOffsets(const T& punch, int count, float elasticity) {
  elasticity = std::clamp(elasticity, 0.0f, 1.0f);
  std::vector<T> offsets;
  offsets.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    const float shrink = static_cast<float>(count - i) / static_cast<float>(count);
    if (i == 0) {
      offsets.push_back(punch);
    } else if (i == count - 1) {
      offsets.push_back(punch * 0.0f);
    } else if (i % 2 == 1) {
      offsets.push_back(punch * (-shrink * elasticity));
    } else {
      offsets.push_back(punch * shrink);
    }
  }
  return offsets;
}

// The punch's segments from `rest`, eased separately (the tween forces OutQuad).
template <class T>
std::vector<PathSegment<T>> PunchPath(const T& rest, const T& punch, const PunchSettings& settings) {
  const int count = WaypointCount(settings.vibrato, settings.duration);
  const std::vector<T> offsets = PunchOffsets(punch, count, settings.elasticity);
  const std::vector<float> durations = GrowingSegmentDurations(count, settings.duration);
  std::vector<PathSegment<T>> segments;
  segments.reserve(offsets.size());
  for (std::size_t i = 0; i < offsets.size(); ++i) {
    segments.push_back({rest + offsets[i], durations[i]});
  }
  return segments;
}

}  // namespace Engine
