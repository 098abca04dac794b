/*
 * Small structs whose arithmetic returns new values and leaves the operands unchanged. A Vector2
 * converts implicitly to a Vector3 with z at 0, and XY drops z on the way back. Equality is exact,
 * member by member with no tolerance, so results of rounded arithmetic may compare unequal.
 */
#pragma once
// Plain value types for positions, sizes and colours in world units.
#include <cmath>
#include <cstdint>

namespace Engine {

struct Vector2 {
  float x = 0, y = 0;
  constexpr Vector2() = default;
  constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
  constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
  constexpr bool operator==(const Vector2&) const = default;
};

struct Vector3 {
  float x = 0, y = 0, z = 0;
  constexpr Vector3() = default;
  constexpr Vector3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
  constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0) {}
  constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vector3 Scaled(Vector3 o) const { return {x * o.x, y * o.y, z * o.z}; }
  // Leaves out the square root, so compare it with a squared distance: (3, 4, 0) gives 25, not 5.
  constexpr float SqrMagnitude() const { return x * x + y * y + z * z; }
  constexpr bool operator==(const Vector3&) const = default;
  constexpr Vector2 XY() const { return {x, y}; }
};

// t is not clamped: from 0 to 10, a t of 1.5 gives 15.
inline Vector3 Lerp(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * t; }

struct Vector2Int {
  int32_t x = 0, y = 0;
  constexpr Vector2Int() = default;
  constexpr Vector2Int(int32_t x_, int32_t y_) : x(x_), y(y_) {}
  constexpr bool operator==(const Vector2Int&) const = default;
};

// Defaults to opaque white.
struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr bool operator==(const Color&) const = default;
};

}  // namespace Engine
