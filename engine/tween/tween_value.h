// Values a tween can drive. A type T is tweenable when `Lerp(const T&, const T&, float)`
// is found for it (by overload or argument-dependent lookup); punches also need
// `T + T` and `T * float`. float and TweenVec3 work out of the box; the engine plugs in
// its own vector types by declaring those functions next to them.
#pragma once

namespace Engine {

// Three floats, the shape of a position or a scale, for tweens that move in 3D
// (shakes produce offsets of this type).
struct TweenVec3 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;

  friend bool operator==(const TweenVec3&, const TweenVec3&) = default;
};

inline TweenVec3 operator+(const TweenVec3& a, const TweenVec3& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }

inline TweenVec3 operator-(const TweenVec3& a, const TweenVec3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }

inline TweenVec3 operator*(const TweenVec3& v, float k) { return {v.x * k, v.y * k, v.z * k}; }

inline float Lerp(float from, float to, float progress) { return from + (to - from) * progress; }

inline TweenVec3 Lerp(const TweenVec3& from, const TweenVec3& to, float progress) {
  return {Lerp(from.x, to.x, progress), Lerp(from.y, to.y, progress), Lerp(from.z, to.z, progress)};
}

}  // namespace Engine
