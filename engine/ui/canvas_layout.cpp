#include "engine/ui/canvas_layout.h"

#include "engine/core/exact_exp.h"

#include "engine/core/transform.h"

namespace Engine {

float CanvasScaleFactor(Vector2 reference, float match, Vector2Int screen) {
  if (!(reference.x > 0) || !(reference.y > 0) || screen.x <= 0 || screen.y <= 0) return 1;
  // Asked for by every canvas every frame with the same values: the last
  // answer is kept (our exact log2 and exp2 are slow).
  struct Asked {
    Vector2 reference;
    float match = 0;
    Vector2Int screen;
    float scale = 0;
  };
  thread_local Asked last{{0, 0}, 0, {0, 0}, 0};
  if (last.reference == reference && last.match == match && last.screen == screen) return last.scale;
  // Our own log2 and exp2: the scale places the buttons taps are tested
  // against, so it must be the same to the bit in every build.
  const double lw = ExactLog2(static_cast<double>(screen.x) / reference.x);
  const double lh = ExactLog2(static_cast<double>(screen.y) / reference.y);
  last = {reference, match, screen, static_cast<float>(ExactExp2(lw + (lh - lw) * match))};
  return last.scale;
}

ScreenRect LayoutRect(const UIRect& r, const ScreenRect& parent, float k) {
  float ax0 = parent.x + parent.w * r.AnchorMin.x, ax1 = parent.x + parent.w * r.AnchorMax.x;
  float ay0 = parent.y + parent.h * r.AnchorMin.y, ay1 = parent.y + parent.h * r.AnchorMax.y;
  // Parent 800 wide from x 0, both anchors and pivot 0.5, size 100, k 2: w = 200, px = 400, x =
  // 300.
  float w = (ax1 - ax0) + r.SizeDelta.x * k;
  float h = (ay1 - ay0) + r.SizeDelta.y * k;
  float px = ax0 + (ax1 - ax0) * r.Pivot.x + r.AnchoredPosition.x * k;
  float py = ay0 + (ay1 - ay0) * r.Pivot.y + r.AnchoredPosition.y * k;
  return {px - w * r.Pivot.x, py - h * r.Pivot.y, w, h};
}

ScreenRect UiTransform::Apply(const ScreenRect& r) const {
  float x0 = r.x * scale.x + offset.x, x1 = (r.x + r.w) * scale.x + offset.x;
  float y0 = r.y * scale.y + offset.y, y1 = (r.y + r.h) * scale.y + offset.y;
  return {std::fmin(x0, x1), std::fmin(y0, y1), std::fabs(x1 - x0), std::fabs(y1 - y0)};
}

UiTransform UiTransform::Child(const ScreenRect& rect, Vector2 pivot, const Transform& transform,
                               float canvasScale) const {
  const Vector3 s = transform.LocalScale(), moved = transform.LocalPosition();
  if (s.x == 1 && s.y == 1 && moved.x == 0 && moved.y == 0) return *this;
  // In the parent's laid-out pixels: p -> P + moved + s (p - P), P the pivot.
  const float px = rect.x + rect.w * pivot.x, py = rect.y + rect.h * pivot.y;
  const float tx = px + moved.x * canvasScale - s.x * px, ty = py + moved.y * canvasScale - s.y * py;
  return {{scale.x * s.x, scale.y * s.y}, {scale.x * tx + offset.x, scale.y * ty + offset.y}};
}

}  // namespace Engine
