// The route a Tweener follows: a start value and segments to successive waypoints, each
// eased on its own. A plain tween is one segment; punches and shakes are several.
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

#include "engine/tween/ease.h"
#include "engine/tween/tween_value.h"

namespace Engine {

template <class T>
struct PathSegment {
  T to;
  float duration;
};

template <class T>
class TweenPath {
 public:
  TweenPath(T start, std::vector<PathSegment<T>> segments) : _start(std::move(start)), _segments(std::move(segments)) {}

  const T& Start() const { return _start; }
  const T& End() const { return _segments.empty() ? _start : _segments.back().to; }
  const std::vector<PathSegment<T>>& Segments() const { return _segments; }

  // Value `time` seconds along the path. A time on a boundary belongs to the earlier
  // segment, which then sits exactly on its waypoint.
  T ValueAt(double time, Ease ease, float overshoot) const {
    double segmentStart = 0.0;
    const T* from = &_start;
    for (const PathSegment<T>& segment : _segments) {
      const double segmentEnd = segmentStart + segment.duration;
      if (time <= segmentEnd) {
        if (time >= segmentEnd || segment.duration <= 0.0f) return segment.to;
        const float local = static_cast<float>((time - segmentStart) / segment.duration);
        return Lerp(*from, segment.to, EaseValue(ease, local, overshoot));
      }
      segmentStart = segmentEnd;
      from = &segment.to;
    }
    return End();
  }

 private:
  T _start;
  std::vector<PathSegment<T>> _segments;
};

}  // namespace Engine
