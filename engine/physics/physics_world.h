#pragma once
// The trigger step: at every fixed step, finds which eligible collider pairs
// overlap and tells both sides of each pair Enter, Stay or Exit. Only the live
// colliders (enabled, on active objects) take part, and only pairs with a
// trigger in them are tested. A pair whose two sides are both at rest (the
// same bounds and kind as at the last step) keeps what it had without a test,
// so a step costs the moving colliders times the triggers, plus the contacts
// at rest. Callbacks come in the order the colliders were
// made, whatever else the process did before.
#include <cstdint>
#include <vector>

#include "engine/core/component_list.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/physics/collider.h"

namespace Engine {

class World;
class GameObject;

class PhysicsWorld {
 public:
  void Step(World& world);
  size_t ContactCount() const { return _contacts.size(); }
  size_t ColliderCount() const { return _colliders.Size(); }
  // Of the last step: the colliders that moved (or changed shape or kind, or
  // are new) and the overlap tests it made.
  size_t MovedCount() const { return _moved.size(); }
  size_t PairTestCount() const { return _pairTests; }

  // Called as colliders are enabled and disabled. Leaving breaks the
  // collider's contacts at once: the other side hears Exit while this
  // collider still exists.
  void Join(Collider2D& collider);
  void Leave(Collider2D& collider);

 private:
  enum class Phase { Enter, Stay, Exit };
  struct Pair {
    uint64_t keyA, keyB;  // creation serials, keyA < keyB
    Ref<Collider2D> a, b;
    bool operator<(const Pair& o) const { return keyA != o.keyA ? keyA < o.keyA : keyB < o.keyB; }
    bool operator==(const Pair& o) const { return keyA == o.keyA && keyB == o.keyB; }
  };
  struct Event {
    Pair pair;
    Phase phase;
  };
  struct Candidate {
    Collider2D* collider;
    const GameObject* object;
    Rect2D bounds;
    bool trigger;
    bool moved;
  };
  bool InContact(const Pair& p) const;
  void GatherCandidates(World& world);
  void TestPair(const Candidate& trigger, const Rigidbody2D* body, const Candidate& other);
  void KeepRestingContacts(const Candidate& trigger, size_t index);

  ComponentList _colliders;
  // Reused every step, so a steady step allocates nothing.
  std::vector<Candidate> _candidates;
  std::vector<size_t> _moved;  // indices into _candidates
  size_t _pairTests = 0;
  std::vector<Pair> _contacts, _next;  // sorted
  std::vector<Event> _events;
};

bool CanReportContact(const Collider2D& a, const Collider2D& b);

}  // namespace Engine
