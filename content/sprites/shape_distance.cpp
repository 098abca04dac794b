/*
 * Measures how far a point lies from the edge of a shape: negative inside, zero on the edge,
 * positive outside. That shared sign rule is what lets painters combine shapes with minimum and
 * maximum. Circles, rounded boxes and polygons are measured exactly, while the ellipse and
 * superellipse are estimates that hold near the edge. The last two functions go between point
 * lists and boxes.
 */
#include "content/sprites/shape_distance.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace Content {
namespace {

float SegmentDistanceSquared(Point p, Point a, Point b) {
  Point ab = b - a, ap = p - a;
  float lengthSquared = ab.x * ab.x + ab.y * ab.y;
  // A repeated vertex makes a segment of no length; t = 0 then measures to that point instead of
  // dividing by zero.
  float t = lengthSquared > 0 ? std::clamp((ap.x * ab.x + ap.y * ab.y) / lengthSquared, 0.0f, 1.0f) : 0.0f;
  Point away = ap - ab * t;
  return away.x * away.x + away.y * away.y;
}

}  // namespace

float CircleDistance(Point p, Point centre, float radius) { return Length(p - centre) - radius; }

float EllipseDistance(Point p, Box box) {
  // The implicit function divided by its gradient: good to a fraction of a pixel
  // near the edge, which is all the anti-aliasing needs.
  Point c = box.Centre();
  float a = box.width / 2, b = box.height / 2;
  float x = (p.x - c.x) / a, y = (p.y - c.y) / b;
  float k = std::sqrt(x * x + y * y);
  // The gradient has no direction at the centre and k would be a divisor, so the depth to the
  // nearest edge is returned directly.
  if (k == 0) return -std::min(a, b);
  float gx = x / (a * k), gy = y / (b * k);
  return (k - 1) / std::sqrt(gx * gx + gy * gy);
}

float RoundedBoxDistance(Point p, Box box, float cornerRadius) {
  Point c = box.Centre();
  float r = std::min({cornerRadius, box.width / 2, box.height / 2});
  // Distances are taken from an inner box shrunk by the radius, which is subtracted again at the
  // end. For a 20 by 10 box with radius 3, a point 12 right of the centre has qx = 12 - 7 = 5,
  // giving 5 - 3 = 2.
  float qx = std::abs(p.x - c.x) - (box.width / 2 - r);
  float qy = std::abs(p.y - c.y) - (box.height / 2 - r);
  float outside = Length({std::max(qx, 0.0f), std::max(qy, 0.0f)});
  float inside = std::min(std::max(qx, qy), 0.0f);
  return outside + inside - r;
}

float PolygonDistance(Point p, std::span<const Point> vertices) {
  float nearest = std::numeric_limits<float>::max();  // squared, so one square root does
  bool inside = false;
  // Starting j at the last vertex includes the closing edge, so the first point need not be
  // repeated. With no vertices the loop does not run and the result is a huge positive distance.
  for (size_t i = 0, j = vertices.size() - 1; i < vertices.size(); j = i++) {
    Point a = vertices[j], b = vertices[i];
    nearest = std::min(nearest, SegmentDistanceSquared(p, a, b));
    // Even-odd rule: count the edges a ray to the right crosses.
    if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) / (b.y - a.y) * (b.x - a.x)) inside = !inside;
  }
  return inside ? -std::sqrt(nearest) : std::sqrt(nearest);
}

// The same estimate as for the ellipse, which is the case of exponent 2; larger exponents give
// squarer shapes. An exponent below 1 would make the gradient infinite on the axes, where x or y
// is 0.
float SuperellipseDistance(Point p, Box box, float exponent) {
  Point c = box.Centre();
  float a = box.width / 2, b = box.height / 2;
  float x = std::abs(p.x - c.x) / a, y = std::abs(p.y - c.y) / b;
  if (x == 0 && y == 0) return -std::min(a, b);
  float sum = std::pow(x, exponent) + std::pow(y, exponent);
  float k = std::pow(sum, 1 / exponent);  // 1 on the edge, grows like a norm
  float common = std::pow(sum, 1 / exponent - 1);
  float gx = common * std::pow(x, exponent - 1) / a;
  float gy = common * std::pow(y, exponent - 1) / b;
  return (k - 1) / std::sqrt(gx * gx + gy * gy);
}

Box Bounds(std::span<const Point> vertices) {
  // Without this, reading the first vertex of an empty span would be out of bounds.
  if (vertices.empty()) return {};
  float left = vertices[0].x, right = left, top = vertices[0].y, bottom = top;
  for (Point v : vertices) {
    left = std::min(left, v.x), right = std::max(right, v.x);
    top = std::min(top, v.y), bottom = std::max(bottom, v.y);
  }
  return {left, top, right - left, bottom - top};
}

// Places the corners on a unit circle, then stretches their actual extent to the box. A triangle
// starting at -90 degrees spans y from -1 to 0.5, and those map to the top and bottom edges. At
// least three sides are needed, since the extents are divisors.
std::vector<Point> FittedPolygon(Box box, int sides, float startDegrees) {
  std::vector<Point> unit;
  float minX = 1, maxX = -1, minY = 1, maxY = -1;
  for (int i = 0; i < sides; ++i) {
    float angle = (startDegrees + 360.0f * i / sides) * std::numbers::pi_v<float> / 180;
    Point v{std::cos(angle), std::sin(angle)};
    minX = std::min(minX, v.x), maxX = std::max(maxX, v.x);
    minY = std::min(minY, v.y), maxY = std::max(maxY, v.y);
    unit.push_back(v);
  }
  std::vector<Point> fitted;
  for (Point v : unit) {
    fitted.push_back(
        {box.left + (v.x - minX) / (maxX - minX) * box.width, box.top + (v.y - minY) / (maxY - minY) * box.height});
  }
  return fitted;
}

}  // namespace Content
