/*
 * Derives a node's world pose by walking up its parents on each call. A setter that changes a
 * value draws a number from the world's counter, and PoseChangedAt takes the largest along the
 * chain, so a moved parent shows in its children without touching them.
 */
#include "engine/core/transform.h"

#include <cstring>

#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace Engine {
namespace {
// An axis scaled to zero has no inverse; its result is 0 instead of infinity or NaN.
float SafeDivide(float a, float b) { return b == 0 ? 0 : a / b; }

// Bit for bit, so that a signed zero or a NaN written again still counts.
bool SameBits(const Vector3& a, const Vector3& b) { return std::memcmp(&a, &b, sizeof(Vector3)) == 0; }
}  // namespace

void Transform::SetLocalPosition(Vector3 p) {
  if (SameBits(p, _localPosition)) return;
  _localPosition = p;
  Stamp();
}

void Transform::SetLocalScale(Vector3 s) {
  if (SameBits(s, _localScale)) return;
  _localScale = s;
  Stamp();
}

void Transform::Stamp() { _changedAt = _owner.GetWorld().NextChange(); }

std::uint64_t Transform::PoseChangedAt() const {
  std::uint64_t latest = _changedAt;
  for (const GameObject* p = _owner.Parent(); p; p = p->Parent())
    latest = p->transform()._changedAt > latest ? p->transform()._changedAt : latest;
  return latest;
}

void Transform::GetWorldPose(Vector3& position, Vector3& scale) const {
  position = _localPosition;
  scale = _localScale;
  // Applies one parent per step: local x 3 under a parent at 10 with scale 2 gives 10 + 2 * 3 =
  // 16.
  for (const GameObject* p = _owner.Parent(); p; p = p->Parent()) {
    const Transform& t = p->transform();
    position = t._localPosition + t._localScale.Scaled(position);
    scale = t._localScale.Scaled(scale);
  }
}

Vector3 Transform::Position() const {
  if (!_owner.Parent()) return _localPosition;
  Vector3 position, scale;
  GetWorldPose(position, scale);
  return position;
}

void Transform::SetPosition(Vector3 world) {
  GameObject* parent = _owner.Parent();
  // Stored relative to the parent: world x 16 under a parent at 10 with scale 2 becomes (16 - 10)
  // / 2 = 3.
  SetLocalPosition(parent ? parent->transform().InverseTransformPoint(world) : world);
}

Vector3 Transform::LossyScale() const {
  if (!_owner.Parent()) return _localScale;
  Vector3 position, scale;
  GetWorldPose(position, scale);
  return scale;
}

Vector3 Transform::TransformPoint(Vector3 local) const {
  Vector3 position, scale;
  GetWorldPose(position, scale);
  return position + scale.Scaled(local);
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
  Vector3 position, s;
  GetWorldPose(position, s);
  Vector3 d = world - position;
  return {SafeDivide(d.x, s.x), SafeDivide(d.y, s.y), SafeDivide(d.z, s.z)};
}

}  // namespace Engine
