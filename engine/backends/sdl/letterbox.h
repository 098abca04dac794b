#pragma once
// Where the game's view sits in a window of any shape: the largest rectangle
// of the shape the game was laid out for, centred, with bars on the sides
// left over. Plain arithmetic, in drawable pixels.
#include <cmath>

#include "engine/core/math.h"

namespace Engine {

struct ViewRect {
  int x = 0, y = 0, w = 0, h = 0;
  constexpr bool operator==(const ViewRect&) const = default;
};

// The view of aspect `shape` (width over height, from the laid-out size)
// fitted into a drawable area.
inline ViewRect FitView(Vector2Int drawable, Vector2Int shape) {
  if (drawable.x <= 0 || drawable.y <= 0 || shape.x <= 0 || shape.y <= 0) return {0, 0, 0, 0};
  // Compared in integers, so an exact fit has no bar at all.
  long long wide = static_cast<long long>(drawable.x) * shape.y, tall = static_cast<long long>(drawable.y) * shape.x;
  ViewRect v;
  if (wide > tall) {  // bars left and right
    v.h = drawable.y;
    v.w = static_cast<int>(std::lround(static_cast<double>(drawable.y) * shape.x / shape.y));
  } else {  // bars above and below
    v.w = drawable.x;
    v.h = static_cast<int>(std::lround(static_cast<double>(drawable.x) * shape.y / shape.x));
  }
  if (v.w < 1) v.w = 1;
  if (v.h < 1) v.h = 1;
  v.x = (drawable.x - v.w) / 2;
  v.y = (drawable.y - v.h) / 2;
  return v;
}

// A point of the drawable area (pixels from the top left) as the engine sees
// it: pixels of the view from its bottom left.
inline Vector2 ToViewPoint(const ViewRect& view, float x, float y) {
  return {x - static_cast<float>(view.x), static_cast<float>(view.y + view.h) - y};
}

}  // namespace Engine
