/*
 * Turns a swing rate and a duration into a waypoint count, and a count into segment lengths that
 * fill the duration.
 */
#include "engine/tween/waypoint_timing.h"

#include <algorithm>

namespace Engine {

int WaypointCount(int vibrato, float duration) {
  const int count = static_cast<int>(static_cast<float>(vibrato) * duration);
  return std::max(count, 2);
}

std::vector<float> GrowingSegmentDurations(int count, float duration) {
  std::vector<float> durations;
  durations.reserve(static_cast<std::size_t>(count));
  // The sum 1 + 2 + ... + count: 4 segments over 1 second share 10 parts, lasting 0.1, 0.2, 0.3
  // and 0.4.
  const float parts = static_cast<float>(count) * static_cast<float>(count + 1) / 2.0f;
  for (int i = 0; i < count; ++i) {
    durations.push_back(duration * static_cast<float>(i + 1) / parts);
  }
  return durations;
}

std::vector<float> EqualSegmentDurations(int count, float duration) {
  return std::vector<float>(static_cast<std::size_t>(count), duration / static_cast<float>(count));
}

}  // namespace Engine
