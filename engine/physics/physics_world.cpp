/*
 * Finds which colliders overlap in each step and sends trigger messages for the changes. A step
 * gathers enabled colliders with their bodies and bounds, filters pairs by trigger and body type,
 * and compares the overlapping ones with the contacts kept from the step before. New pairs enter,
 * repeated pairs stay and missing pairs exit, each told to both sides.
 */
#include "engine/physics/physics_world.h"

#include <cmath>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"

namespace Engine {

Rigidbody2D* Collider2D::AttachedRigidbody() const { return gameObject()->GetComponentInParent<Rigidbody2D>(); }

Rect2D BoxCollider2D::WorldBounds() const {
  Vector3 s = transform().LossyScale();
  Vector3 c = transform().Position() + Vector3(Offset.x * s.x, Offset.y * s.y, 0);
  // The absolute value keeps Min below Max under a mirrored scale: width 2 at scale -3 gives a
  // half width of 3, where -3 would make the overlap test fail.
  float hw = std::fabs(Size.x * s.x) * 0.5f, hh = std::fabs(Size.y * s.y) * 0.5f;
  return {{c.x - hw, c.y - hh}, {c.x + hw, c.y + hh}};
}

namespace {
bool CanReportContact(const Collider2D& a, Rigidbody2D* ba, const Collider2D& b, Rigidbody2D* bb) {
  if (!a.IsTrigger && !b.IsTrigger) return false;
  if (!ba && !bb) return false;  // static against static
  auto type = [](Rigidbody2D* r) { return r ? r->Type : BodyType::Static; };
  BodyType ta = type(ba), tb = type(bb);
  if (ta == BodyType::Dynamic || tb == BodyType::Dynamic) return true;
  if (ta == BodyType::Static && tb == BodyType::Static) return false;
  // Kinematic with kinematic or static needs the full-contacts switch.
  return (ba && ta == BodyType::Kinematic && ba->UseFullKinematicContacts) ||
         (bb && tb == BodyType::Kinematic && bb->UseFullKinematicContacts);
}
}  // namespace

bool CanReportContact(const Collider2D& a, const Collider2D& b) {
  return CanReportContact(a, a.AttachedRigidbody(), b, b.AttachedRigidbody());
}

namespace {
// Slot in the high half, generation in the low: slot 2, generation 5 gives 0x0000000200000005. A
// slot reused under another generation therefore gets a different key.
uint64_t KeyOf(const Object* o) { return (static_cast<uint64_t>(o->Slot()) << 32) | o->Generation(); }

enum class Phase { Enter, Stay, Exit };

void Tell(Collider2D* self, Collider2D* other, Phase phase) {
  // A null or inactive side hears nothing, yet the other side is still told, so handlers can be
  // passed a null collider.
  if (!self || !self->gameObject()->ActiveInHierarchy()) return;
  // Trigger messages reach every component of the object, enabled or not.
  auto components = self->gameObject()->GetComponents<Component>();
  for (Component* c : components) {
    switch (phase) {
      case Phase::Enter:
        c->OnTriggerEnter2D(other);
        break;
      case Phase::Stay:
        c->OnTriggerStay2D(other);
        break;
      case Phase::Exit:
        c->OnTriggerExit2D(other);
        break;
    }
  }
}
}  // namespace

void PhysicsWorld::Step(World& world) {
  // Each collider's body and bounds are worked out once a step, and only
  // pairs with a body on at least one side are looked at: a pair without one
  // never reports, and most colliders have none.
  struct Entry {
    Collider2D* collider;
    Rigidbody2D* body;
    Rect2D bounds;
  };
  std::vector<Entry> withBody, withoutBody;
  for (Collider2D* c : world.FindObjectsOfType<Collider2D>()) {
    if (!c->Enabled()) continue;
    Rigidbody2D* body = c->AttachedRigidbody();
    (body ? withBody : withoutBody).push_back({c, body, c->WorldBounds()});
  }

  std::set<Pair> now;
  auto consider = [&](const Entry& ea, const Entry& eb) {
    Collider2D* a = ea.collider;
    Collider2D* b = eb.collider;
    if (a->gameObject() == b->gameObject()) return;
    if (!CanReportContact(*a, ea.body, *b, eb.body)) return;
    if (!ea.bounds.Overlaps(eb.bounds)) return;
    uint64_t ka = KeyOf(a), kb = KeyOf(b);
    // Ordering by key gives two colliders the same pair in every step, whichever was found first.
    // Otherwise a mere change of order could look like an exit and an enter.
    if (ka > kb) {
      std::swap(a, b);
      std::swap(ka, kb);
    }
    now.insert({ka, kb, Ref<Collider2D>(a), Ref<Collider2D>(b)});
  };
  for (size_t i = 0; i < withBody.size(); ++i) {
    // Starting at i + 1 visits each pair once: 2 colliders with a body and 3 without give 1 + 6 =
    // 7 checks.
    for (size_t j = i + 1; j < withBody.size(); ++j) consider(withBody[i], withBody[j]);
    for (const Entry& other : withoutBody) consider(withBody[i], other);
  }

  std::vector<std::pair<Pair, Phase>> events;
  for (const Pair& p : now) events.push_back({p, _contacts.count(p) ? Phase::Stay : Phase::Enter});
  for (const Pair& p : _contacts)
    if (!now.count(p)) events.push_back({p, Phase::Exit});
  // Contacts are replaced before any message goes out, so handlers run against a finished set and
  // a separate event list.
  _contacts = std::move(now);

  for (auto& [pair, phase] : events) {
    // Resolved per event, since a handler for an earlier one may have destroyed a collider.
    Collider2D* a = pair.a.Get();
    Collider2D* b = pair.b.Get();
    Tell(a, b, phase);
    Tell(b, a, phase);
  }
}

}  // namespace Engine
