#pragma once
// A scene object's placement: local position and scale relative to its
// parent. The world pose is derived on demand, so there is nothing to keep in
// sync when a parent moves. What changes a placement is stamped with the
// world's change count, so a cache of something derived from a pose (physics
// bounds) can tell a node at rest from one moved, by itself or with a parent.
#include <cstdint>

#include "engine/core/math.h"

namespace Engine {

class GameObject;

class Transform {
 public:
  explicit Transform(GameObject& owner) : _owner(owner) {}

  Vector3 LocalPosition() const { return _localPosition; }
  void SetLocalPosition(Vector3 p);
  Vector3 LocalScale() const { return _localScale; }
  void SetLocalScale(Vector3 s);

  Vector3 Position() const;
  void SetPosition(Vector3 world);
  Vector3 LossyScale() const;
  // Both at once, from one walk up the parents.
  void GetWorldPose(Vector3& position, Vector3& scale) const;

  // Converts a point between this node's space and the world.
  Vector3 TransformPoint(Vector3 local) const;
  Vector3 InverseTransformPoint(Vector3 world) const;

  // The world's change count when this node's own placement last changed
  // (its position, its scale or its parent).
  std::uint64_t ChangedAt() const { return _changedAt; }
  // The latest of that and its parents': the world pose has not changed
  // since a count at least this large.
  std::uint64_t PoseChangedAt() const;
  // Called by the hierarchy when this node's parent changes.
  void ParentChanged() { Stamp(); }

  GameObject& Owner() const { return _owner; }

 private:
  void Stamp();

  GameObject& _owner;
  Vector3 _localPosition{0, 0, 0};
  Vector3 _localScale{1, 1, 1};
  std::uint64_t _changedAt = 0;
};

}  // namespace Engine
