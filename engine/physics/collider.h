#pragma once
// 2D colliders. A trigger reports the colliders that enter it and stay in it;
// nothing here pushes anything.
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace Engine {

class Rigidbody2D;

struct Rect2D {
  Vector2 Min, Max;
  bool Overlaps(const Rect2D& o) const {
    return Min.x < o.Max.x && o.Min.x < Max.x && Min.y < o.Max.y && o.Min.y < Max.y;
  }
};

class Collider2D : public ComponentBase<Collider2D> {
 public:
  bool IsTrigger = false;
  Vector2 Offset;
  static constexpr auto SceneFields = Fields(&Collider2D::IsTrigger, &Collider2D::Offset);

  Rect2D WorldBounds() const;
  // The shape's world rectangle with its object at this world pose.
  virtual Rect2D BoundsAt(Vector3 position, Vector3 scale) const = 0;
  // The body this collider moves with: on its object or an ancestor.
  Rigidbody2D* AttachedRigidbody() const;

 private:
  friend class PhysicsWorld;
  // The physics world steps only the colliders enabled on active objects.
  void JoinSystems() override;
  void LeaveSystems() override;

  // What the physics world saw of this collider at its last step, so that
  // one at rest costs no pose walk and no pair tests.
  struct StepState {
    bool seen = false;
    bool moved = true;
    bool trigger = false;
    std::uint64_t posedAt = 0;  // the world's change count when the pose was worked out
    Vector3 position, scale;
    Rect2D bounds;
    std::size_t index = 0;  // in this step's candidates
  };
  StepState _step;
};

class BoxCollider2D : public ComponentOf<BoxCollider2D, Collider2D> {
 public:
  Vector2 Size{1, 1};
  static constexpr auto SceneFields = Fields(Collider2D::SceneFields, &BoxCollider2D::Size);
  Rect2D BoundsAt(Vector3 position, Vector3 scale) const override;
};

}  // namespace Engine
