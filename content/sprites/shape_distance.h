#pragma once
// Signed distances, in pixels, from a point to the shapes the sprites are made of:
// negative inside, zero on the edge, positive outside.
#include <span>
#include <vector>

#include "content/sprites/sprite_paint.h"

namespace Content {

float CircleDistance(Point p, Point centre, float radius);
float EllipseDistance(Point p, Box box);  // approximate away from the edge, exact on it
float RoundedBoxDistance(Point p, Box box, float cornerRadius);
// Any simple polygon, vertices in order.
float PolygonDistance(Point p, std::span<const Point> vertices);
// |x/a|^n + |y/b|^n = 1 inside `box`: a squircle for n = 4; exact on the edge, first-order near it.
float SuperellipseDistance(Point p, Box box, float exponent);

// The smallest box holding every vertex, for limiting the pixels a polygon is painted on.
Box Bounds(std::span<const Point> vertices);

// The vertices of a regular polygon fitted into `box` (stretched to its sides), the
// first vertex at `startDegrees` (0 = to the right, counted clockwise on screen).
std::vector<Point> FittedPolygon(Box box, int sides, float startDegrees);

}  // namespace Content
