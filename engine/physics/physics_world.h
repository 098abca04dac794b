#pragma once
// The trigger step: at every fixed step, finds which eligible collider pairs
// overlap and tells both sides of each pair Enter, Stay or Exit.
#include <cstdint>
#include <set>
#include <utility>

#include "engine/core/object.h"

namespace Engine {

class World;
class Collider2D;

class PhysicsWorld {
 public:
  void Step(World& world);
  size_t ContactCount() const { return _contacts.size(); }

 private:
  // Keyed by identity, not address, so a pair stays findable after one side
  // has died and its Exit is due.
  struct Pair {
    uint64_t keyA, keyB;
    Ref<Collider2D> a, b;
    bool operator<(const Pair& o) const { return keyA != o.keyA ? keyA < o.keyA : keyB < o.keyB; }
  };
  std::set<Pair> _contacts;
};

bool CanReportContact(const Collider2D& a, const Collider2D& b);

}  // namespace Engine
