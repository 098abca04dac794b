// How punches and shakes split their duration into segments between waypoints.
#pragma once

#include <vector>

namespace Engine {

// Waypoints for `vibrato` swings per second over `duration`: (int)(vibrato * duration)
// in single precision, at least 2 so there is always an outward swing and a return.
int WaypointCount(int vibrato, float duration);

// n segments whose lengths grow linearly (1, 2, ..., n parts), so the first swing is the
// quickest and the motion settles; they sum to `duration`.
std::vector<float> GrowingSegmentDurations(int count, float duration);

// n segments of duration / n each.
std::vector<float> EqualSegmentDurations(int count, float duration);

}  // namespace Engine
