#include "engine/backends/sdl/draw_geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Engine {
namespace {
constexpr float kTau = 2 * std::numbers::pi_v<float>;

// The point where the ray from the centre at `turn` (clockwise from 12
// o'clock, y down) leaves the rectangle.
SDL_FPoint OnEdge(const Rect& r, float turn) {
  float dx = std::sin(turn * kTau), dy = -std::cos(turn * kTau);
  float hw = r.w * 0.5f, hh = r.h * 0.5f;
  float sx = std::fabs(dx) > 1e-7f ? hw / std::fabs(dx) : 1e30f;
  float sy = std::fabs(dy) > 1e-7f ? hh / std::fabs(dy) : 1e30f;
  float s = std::min(sx, sy);
  return {r.x + hw + dx * s, r.y + hh + dy * s};
}

// The turn of a point as seen from the rectangle's centre, from 0 to 1.
float TurnOf(const Rect& r, float x, float y) {
  float t = std::atan2(x - (r.x + r.w * 0.5f), -(y - (r.y + r.h * 0.5f))) / kTau;
  return t - std::floor(t);
}

// Steps of a rounded corner's quarter circle: under a tenth of a pixel
// from the arc for radii up to 30 pixels, a third at 100.
constexpr int kArcSteps = 8;

SDL_Vertex Vertex(const DrawCommand& c, Vector2Int texture, SDL_FPoint p) {
  SDL_Vertex v;
  v.position = p;
  v.color = {c.color.r, c.color.g, c.color.b, c.color.a};
  v.tex_coord = {0, 0};
  if (c.texture != kNoTexture && texture.x > 0 && texture.y > 0 && c.dst.w != 0 && c.dst.h != 0) {
    float u = c.src.x + (p.x - c.dst.x) / c.dst.w * c.src.w;
    float w = c.src.y + (p.y - c.dst.y) / c.dst.h * c.src.h;
    // SDL refuses a whole call for one coordinate a rounding past the edge.
    v.tex_coord = {std::clamp(u / static_cast<float>(texture.x), 0.0f, 1.0f),
                   std::clamp(w / static_cast<float>(texture.y), 0.0f, 1.0f)};
  }
  return v;
}
}  // namespace

void PieSliceOutline(const DrawCommand& c, std::vector<SDL_FPoint>& points) {
  points.clear();
  const Rect& r = c.dst;
  float amount = std::clamp(c.fillAmount, -1.0f, 1.0f);
  // Clockwise from `from` to `to`.
  float from = amount >= 0 ? c.fillStart : c.fillStart + amount;
  float to = from + std::fabs(amount);
  points.push_back({r.x + r.w * 0.5f, r.y + r.h * 0.5f});
  points.push_back(OnEdge(r, from));
  float corners[4] = {TurnOf(r, r.x + r.w, r.y), TurnOf(r, r.x + r.w, r.y + r.h), TurnOf(r, r.x, r.y + r.h),
                      TurnOf(r, r.x, r.y)};
  const SDL_FPoint cornerPoints[4] = {{r.x + r.w, r.y}, {r.x + r.w, r.y + r.h}, {r.x, r.y + r.h}, {r.x, r.y}};
  // The corners in sweep order: each turned to lie after `from`.
  std::pair<float, int> inSweep[4];
  int n = 0;
  for (int k = 0; k < 4; ++k) {
    float t = corners[k] - std::floor(corners[k] - from);
    if (t > from && t < to) inSweep[n++] = {t, k};
  }
  for (int k = 1; k < n; ++k)  // at most four: by insertion
    for (int j = k; j > 0 && inSweep[j].first < inSweep[j - 1].first; --j) std::swap(inSweep[j], inSweep[j - 1]);
  for (int k = 0; k < n; ++k) points.push_back(cornerPoints[inSweep[k].second]);
  points.push_back(OnEdge(r, to));
}

void ClipOutline(const ClipRect& clip, std::vector<SDL_FPoint>& points) {
  points.clear();
  const Rect& r = clip.rect;
  const float radius = std::clamp(clip.radius, 0.0f, std::min(r.w, r.h) * 0.5f);
  if (!(radius > 0)) {
    points.assign({{r.x, r.y}, {r.x + r.w, r.y}, {r.x + r.w, r.y + r.h}, {r.x, r.y + r.h}});
    return;
  }
  // The corners' centres, clockwise from the top left, each arc from the
  // turn where the one before ended.
  const SDL_FPoint centres[4] = {{r.x + radius, r.y + radius},
                                 {r.x + r.w - radius, r.y + radius},
                                 {r.x + r.w - radius, r.y + r.h - radius},
                                 {r.x + radius, r.y + r.h - radius}};
  for (int k = 0; k < 4; ++k)
    for (int i = 0; i <= kArcSteps; ++i) {
      const float turn = (static_cast<float>(k) + static_cast<float>(i) / kArcSteps) * 0.25f - 0.25f;
      const SDL_FPoint p{centres[k].x + radius * std::sin(turn * kTau), centres[k].y - radius * std::cos(turn * kTau)};
      // Where the radius is half a side, two corners' arcs meet: a point
      // twice over would make an edge of no length, pointing anywhere.
      if (!points.empty() && std::fabs(p.x - points.back().x) + std::fabs(p.y - points.back().y) < 1e-3f) continue;
      points.push_back(p);
    }
  if (points.size() > 1 &&
      std::fabs(points.front().x - points.back().x) + std::fabs(points.front().y - points.back().y) < 1e-3f)
    points.pop_back();
}

namespace {
// Sutherland and Hodgman: the part of a convex polygon inside a convex
// outline that runs clockwise on screen.
void ClipPolygon(std::vector<SDL_FPoint>& polygon, const std::vector<SDL_FPoint>& outline) {
  thread_local std::vector<SDL_FPoint> input;
  for (std::size_t e = 0; e < outline.size() && !polygon.empty(); ++e) {
    const SDL_FPoint a = outline[e], b = outline[(e + 1) % outline.size()];
    // Clockwise with y down: inside is to the right of a -> b.
    auto side = [&](SDL_FPoint p) { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x); };
    input.swap(polygon);
    polygon.clear();
    for (std::size_t i = 0; i < input.size(); ++i) {
      const SDL_FPoint p = input[i], q = input[(i + 1) % input.size()];
      const float sp = side(p), sq = side(q);
      if (sp >= 0) polygon.push_back(p);
      if ((sp >= 0) != (sq >= 0)) {
        const float t = sp / (sp - sq);
        polygon.push_back({p.x + (q.x - p.x) * t, p.y + (q.y - p.y) * t});
      }
    }
  }
}

// A convex piece of a command, clipped, as a fan.
void AppendClipped(const DrawCommand& c, Vector2Int texture, std::vector<SDL_FPoint>& piece,
                   const std::vector<SDL_FPoint>& outline, std::vector<SDL_Vertex>& vertices,
                   std::vector<int>& indices) {
  ClipPolygon(piece, outline);
  if (piece.size() < 3) return;
  const int base = static_cast<int>(vertices.size());
  for (SDL_FPoint p : piece) vertices.push_back(Vertex(c, texture, p));
  for (int i = 1; i + 1 < static_cast<int>(piece.size()); ++i) {
    indices.push_back(base);
    indices.push_back(base + i);
    indices.push_back(base + i + 1);
  }
}
}  // namespace

void AppendCommandGeometry(const DrawCommand& c, Vector2Int texture, std::vector<SDL_Vertex>& vertices,
                           std::vector<int>& indices, const ClipRect* clip) {
  if (clip) {
    thread_local std::vector<SDL_FPoint> outline, piece, pie;
    ClipOutline(*clip, outline);
    const Rect& r = c.dst;
    if (!c.IsPieSlice()) {
      piece.assign({{r.x, r.y}, {r.x + r.w, r.y}, {r.x + r.w, r.y + r.h}, {r.x, r.y + r.h}});
      AppendClipped(c, texture, piece, outline, vertices, indices);
      return;
    }
    if (c.fillAmount == 0) return;
    // A slice may be wider than half a turn, so not convex: its triangles are.
    PieSliceOutline(c, pie);
    for (std::size_t i = 1; i + 1 < pie.size(); ++i) {
      piece.assign({pie[0], pie[i], pie[i + 1]});
      AppendClipped(c, texture, piece, outline, vertices, indices);
    }
    return;
  }
  int base = static_cast<int>(vertices.size());
  if (!c.IsPieSlice()) {
    const Rect& r = c.dst;
    for (SDL_FPoint p : {SDL_FPoint{r.x, r.y}, SDL_FPoint{r.x + r.w, r.y}, SDL_FPoint{r.x + r.w, r.y + r.h},
                         SDL_FPoint{r.x, r.y + r.h}})
      vertices.push_back(Vertex(c, texture, p));
    for (int i : {0, 1, 2, 0, 2, 3}) indices.push_back(base + i);
    return;
  }
  if (c.fillAmount == 0) return;
  thread_local std::vector<SDL_FPoint> outline;
  PieSliceOutline(c, outline);
  for (SDL_FPoint p : outline) vertices.push_back(Vertex(c, texture, p));
  for (int i = 1; i + 1 < static_cast<int>(outline.size()); ++i) {
    indices.push_back(base);
    indices.push_back(base + i);
    indices.push_back(base + i + 1);
  }
}

}  // namespace Engine
