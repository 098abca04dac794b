#pragma once
// A scene object's placement: local position and scale relative to its
// parent. The world pose is derived on demand, so there is nothing to keep in
// sync when a parent moves.
#include "engine/core/math.h"

namespace Engine {

class GameObject;

class Transform {
 public:
  explicit Transform(GameObject& owner) : _owner(owner) {}

  Vector3 LocalPosition() const { return _localPosition; }
  void SetLocalPosition(Vector3 p) { _localPosition = p; }
  Vector3 LocalScale() const { return _localScale; }
  void SetLocalScale(Vector3 s) { _localScale = s; }

  Vector3 Position() const;
  void SetPosition(Vector3 world);
  Vector3 LossyScale() const;
  // Both at once, from one walk up the parents.
  void GetWorldPose(Vector3& position, Vector3& scale) const;

  // Converts a point between this node's space and the world.
  Vector3 TransformPoint(Vector3 local) const;
  Vector3 InverseTransformPoint(Vector3 world) const;

  GameObject& Owner() const { return _owner; }

 private:
  GameObject& _owner;
  Vector3 _localPosition{0, 0, 0};
  Vector3 _localScale{1, 1, 1};
};

}  // namespace Engine
