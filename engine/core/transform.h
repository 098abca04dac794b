#pragma once
// A scene object's placement: local position and scale relative to its
// parent. The world pose is kept worked out: a change marks the node and
// everything under it stale, and only a stale node walks its parents again.
// A version counts every change of the world pose, so
// caches elsewhere (physics bounds) can tell a node at rest from one moved.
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
  // Both at once.
  void GetWorldPose(Vector3& position, Vector3& scale) const;

  // Converts a point between this node's space and the world.
  Vector3 TransformPoint(Vector3 local) const;
  Vector3 InverseTransformPoint(Vector3 world) const;

  // Changes whenever this node's world pose may have changed: its own
  // placement, a parent's, or a new parent.
  std::uint64_t PoseVersion() const { return _poseVersion; }
  // Called by the hierarchy when this node's parent changes.
  void ParentChanged() { MarkMoved(); }

  GameObject& Owner() const { return _owner; }

 private:
  // Marks this node and the nodes under it stale. A stale node's
  // descendants are all stale, so the walk stops at one already stale.
  void MarkMoved();
  void Refresh() const;

  GameObject& _owner;
  Vector3 _localPosition{0, 0, 0};
  Vector3 _localScale{1, 1, 1};
  mutable Vector3 _worldPosition{0, 0, 0};
  mutable Vector3 _worldScale{1, 1, 1};
  mutable bool _stale = true;
  std::uint64_t _poseVersion = 0;
};

}  // namespace Engine
