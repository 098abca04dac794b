#include "engine/core/transform.h"

#include <cstring>

#include "engine/core/game_object.h"

namespace Engine {
namespace {
float SafeDivide(float a, float b) { return b == 0 ? 0 : a / b; }

// Bit for bit, so that a signed zero or a NaN written again still counts.
bool SameBits(const Vector3& a, const Vector3& b) { return std::memcmp(&a, &b, sizeof(Vector3)) == 0; }
}  // namespace

void Transform::SetLocalPosition(Vector3 p) {
  if (SameBits(p, _localPosition)) return;
  _localPosition = p;
  MarkMoved();
}

void Transform::SetLocalScale(Vector3 s) {
  if (SameBits(s, _localScale)) return;
  _localScale = s;
  MarkMoved();
}

void Transform::MarkMoved() {
  ++_poseVersion;
  if (_stale) return;
  _stale = true;
  for (GameObject* child : _owner.Children()) child->transform().MarkMoved();
}

void Transform::Refresh() const {
  // The parents first: a kept pose never sits under a stale one, which is
  // what lets a move stop marking at a node already stale.
  if (const GameObject* parent = _owner.Parent(); parent && parent->transform()._stale) parent->transform().Refresh();
  // Folded from this node up, in the same order as ever, so the pose comes
  // out bit for bit what it always was (positions feed the game's rules).
  Vector3 position = _localPosition, scale = _localScale;
  for (const GameObject* p = _owner.Parent(); p; p = p->Parent()) {
    const Transform& t = p->transform();
    position = t._localPosition + t._localScale.Scaled(position);
    scale = t._localScale.Scaled(scale);
  }
  _worldPosition = position;
  _worldScale = scale;
  _stale = false;
}

void Transform::GetWorldPose(Vector3& position, Vector3& scale) const {
  if (_stale) Refresh();
  position = _worldPosition;
  scale = _worldScale;
}

Vector3 Transform::Position() const {
  if (_stale) Refresh();
  return _worldPosition;
}

void Transform::SetPosition(Vector3 world) {
  GameObject* parent = _owner.Parent();
  SetLocalPosition(parent ? parent->transform().InverseTransformPoint(world) : world);
}

Vector3 Transform::LossyScale() const {
  if (_stale) Refresh();
  return _worldScale;
}

Vector3 Transform::TransformPoint(Vector3 local) const {
  if (_stale) Refresh();
  return _worldPosition + _worldScale.Scaled(local);
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
  if (_stale) Refresh();
  Vector3 d = world - _worldPosition;
  const Vector3& s = _worldScale;
  return {SafeDivide(d.x, s.x), SafeDivide(d.y, s.y), SafeDivide(d.z, s.z)};
}

}  // namespace Engine
