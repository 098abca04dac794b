#include "engine/core/transform.h"

#include "engine/core/game_object.h"

namespace Engine {
namespace {
float SafeDivide(float a, float b) { return b == 0 ? 0 : a / b; }
}  // namespace

Vector3 Transform::Position() const {
  GameObject* parent = _owner.Parent();
  if (!parent) return _localPosition;
  return parent->transform().TransformPoint(_localPosition);
}

void Transform::SetPosition(Vector3 world) {
  GameObject* parent = _owner.Parent();
  _localPosition = parent ? parent->transform().InverseTransformPoint(world) : world;
}

Vector3 Transform::LossyScale() const {
  GameObject* parent = _owner.Parent();
  if (!parent) return _localScale;
  return parent->transform().LossyScale().Scaled(_localScale);
}

Vector3 Transform::TransformPoint(Vector3 local) const { return Position() + LossyScale().Scaled(local); }

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
  Vector3 d = world - Position();
  Vector3 s = LossyScale();
  return {SafeDivide(d.x, s.x), SafeDivide(d.y, s.y), SafeDivide(d.z, s.z)};
}

}  // namespace Engine
