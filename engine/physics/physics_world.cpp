#include "engine/physics/physics_world.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/rigidbody.h"

namespace Engine {

Rigidbody2D* Collider2D::AttachedRigidbody() const { return gameObject()->GetComponentInParent<Rigidbody2D>(); }

void Collider2D::JoinSystems() { world().Physics().Join(*this); }

void Collider2D::LeaveSystems() { world().Physics().Leave(*this); }

Rect2D Collider2D::WorldBounds() const {
  Vector3 p, s;
  transform().GetWorldPose(p, s);
  return BoundsAt(p, s);
}

Rect2D BoxCollider2D::BoundsAt(Vector3 p, Vector3 s) const {
  Vector3 c = p + Vector3(Offset.x * s.x, Offset.y * s.y, 0);
  float hw = std::fabs(Size.x * s.x) * 0.5f, hh = std::fabs(Size.y * s.y) * 0.5f;
  return {{c.x - hw, c.y - hh}, {c.x + hw, c.y + hh}};
}

namespace {
// The body-type rule, with the bodies already looked up.
bool CanReport(const Collider2D& a, const Rigidbody2D* ba, const Collider2D& b, const Rigidbody2D* bb) {
  if (!a.IsTrigger && !b.IsTrigger) return false;
  if (!ba && !bb) return false;  // static against static
  auto type = [](const Rigidbody2D* r) { return r ? r->Type : BodyType::Static; };
  BodyType ta = type(ba), tb = type(bb);
  if (ta == BodyType::Dynamic || tb == BodyType::Dynamic) return true;
  if (ta == BodyType::Static && tb == BodyType::Static) return false;
  // Kinematic with kinematic or static needs the full-contacts switch.
  return (ba && ta == BodyType::Kinematic && ba->UseFullKinematicContacts) ||
         (bb && tb == BodyType::Kinematic && bb->UseFullKinematicContacts);
}
}  // namespace

bool CanReportContact(const Collider2D& a, const Collider2D& b) {
  return CanReport(a, a.AttachedRigidbody(), b, b.AttachedRigidbody());
}

namespace {
using TriggerCallback = void (Component::*)(Collider2D*);

// Trigger messages reach every component of the object, enabled or not, but
// not an object that is inactive or whose destruction is under way.
void Tell(Collider2D* self, Collider2D* other, TriggerCallback callback) {
  if (!self) return;
  GameObject& o = *self->gameObject();
  if (!o.ActiveInHierarchy() || o.IsBeingDestroyed()) return;
  const auto& components = o.Components();
  const size_t count = components.size();  // components added by a callback wait for the next
  for (size_t i = 0; i < count && i < components.size(); ++i) ((*components[i]).*callback)(other);
}

void TellBoth(Collider2D* a, Collider2D* b, TriggerCallback callback) {
  Tell(a, b, callback);
  Tell(b, a, callback);
}
}  // namespace

void PhysicsWorld::Join(Collider2D& collider) {
  collider._step = {};  // a collider joining is new to the step, wherever it was before
  _colliders.Add(collider);
}

void PhysicsWorld::Leave(Collider2D& collider) {
  _colliders.Remove(collider);
  const uint64_t key = collider.Serial();
  // Several contacts may break at once; each side hears of each.
  for (size_t i = 0; i < _contacts.size();) {
    Pair p = _contacts[i];
    if (p.keyA != key && p.keyB != key) {
      ++i;
      continue;
    }
    _contacts.erase(_contacts.begin() + static_cast<std::ptrdiff_t>(i));
    TellBoth(p.a.Get(), p.b.Get(), &Component::OnTriggerExit2D);
    i = 0;  // a callback may have broken other contacts meanwhile
  }
}

bool PhysicsWorld::InContact(const Pair& p) const { return std::binary_search(_contacts.begin(), _contacts.end(), p); }

namespace {
bool SameBounds(const Rect2D& a, const Rect2D& b) { return std::memcmp(&a, &b, sizeof(Rect2D)) == 0; }
}  // namespace

void PhysicsWorld::GatherCandidates(World& world) {
  const uint64_t now = world.ChangeCount();
  _candidates.clear();
  _moved.clear();
  bool anyTrigger = false;
  // Colliders come in creation order, so siblings (a board's numbers) come
  // together: their parent's world pose is worked out once for the run.
  const GameObject* lastParent = nullptr;
  Vector3 parentPosition, parentScale;
  _colliders.ForEach([&](Component& c) {
    auto& collider = static_cast<Collider2D&>(c);
    Collider2D::StepState& seen = collider._step;
    const GameObject* o = collider.gameObject();
    const Transform& t = o->transform();
    // A pose that has not changed since the last step is not worked out again.
    if (!seen.seen || t.PoseChangedAt() > seen.posedAt) {
      Vector3 position = t.LocalPosition(), scale = t.LocalScale();
      if (const GameObject* parent = o->Parent()) {
        if (parent != lastParent) {
          parent->transform().GetWorldPose(parentPosition, parentScale);
          lastParent = parent;
        }
        position = parentPosition + parentScale.Scaled(position);
        scale = parentScale.Scaled(scale);
      }
      seen.position = position;
      seen.scale = scale;
      seen.posedAt = now;
    }
    const Rect2D bounds = collider.BoundsAt(seen.position, seen.scale);
    seen.moved = !seen.seen || !SameBounds(bounds, seen.bounds) || seen.trigger != collider.IsTrigger;
    seen.seen = true;
    seen.bounds = bounds;
    seen.trigger = collider.IsTrigger;
    seen.index = _candidates.size();
    if (seen.moved) _moved.push_back(_candidates.size());
    anyTrigger |= collider.IsTrigger;
    _candidates.push_back({&collider, o, bounds, collider.IsTrigger, seen.moved});
  });
  if (!anyTrigger) {
    _candidates.clear();
    _moved.clear();
  }
}

void PhysicsWorld::TestPair(const Candidate& trigger, const Rigidbody2D* body, const Candidate& other) {
  ++_pairTests;
  if (trigger.object == other.object || !trigger.bounds.Overlaps(other.bounds)) return;
  Collider2D* t = trigger.collider;
  Collider2D* o = other.collider;
  if (!CanReport(*t, body, *o, o->AttachedRigidbody())) return;
  Collider2D* a = t->Serial() < o->Serial() ? t : o;
  Collider2D* b = a == t ? o : t;
  _next.push_back({a->Serial(), b->Serial(), Ref<Collider2D>(a), Ref<Collider2D>(b)});
}

// A trigger at rest keeps its contacts with colliders at rest as they were:
// neither side has moved, so their overlap has not changed.
void PhysicsWorld::KeepRestingContacts(const Candidate& trigger, size_t index) {
  Collider2D* t = trigger.collider;
  const uint64_t key = t->Serial();
  for (const Pair& p : _contacts) {
    if (p.keyA != key && p.keyB != key) continue;
    Collider2D* o = (p.keyA == key ? p.b : p.a).Get();
    if (!o || !_colliders.Contains(*o) || o->_step.moved) continue;
    // A pair of triggers is the earlier one's to keep, as it is to test.
    if (o->IsTrigger && o->_step.index < index) continue;
    if (CanReport(*t, t->AttachedRigidbody(), *o, o->AttachedRigidbody())) _next.push_back(p);
  }
}

void PhysicsWorld::Step(World& world) {
  GatherCandidates(world);

  // Each pair with a trigger in it once: a trigger against everything after
  // it, and against every earlier collider that is not itself a trigger. A
  // trigger at rest is tested only against the colliders that moved.
  _next.clear();
  _pairTests = 0;
  for (size_t i = 0; i < _candidates.size(); ++i) {
    const Candidate& trigger = _candidates[i];
    if (!trigger.trigger) continue;
    const Rigidbody2D* body = trigger.collider->AttachedRigidbody();
    auto consider = [&](size_t j) {
      const Candidate& other = _candidates[j];
      if (j == i || (j < i && other.trigger)) return;
      TestPair(trigger, body, other);
    };
    if (trigger.moved) {
      for (size_t j = 0; j < _candidates.size(); ++j) consider(j);
    } else {
      for (size_t j : _moved) consider(j);
      KeepRestingContacts(trigger, i);
    }
  }
  std::sort(_next.begin(), _next.end());

  _events.clear();
  for (const Pair& p : _next) _events.push_back({p, InContact(p) ? Phase::Stay : Phase::Enter});
  for (const Pair& p : _contacts)
    if (!std::binary_search(_next.begin(), _next.end(), p)) _events.push_back({p, Phase::Exit});
  _contacts.swap(_next);

  for (const Event& e : _events) {
    Collider2D* a = e.pair.a.Get();
    Collider2D* b = e.pair.b.Get();
    if (!a || !b) continue;
    // A callback may have broken this contact already (and told both sides).
    if (e.phase != Phase::Exit && !InContact(e.pair)) continue;
    TellBoth(a, b,
             e.phase == Phase::Enter  ? &Component::OnTriggerEnter2D
             : e.phase == Phase::Stay ? &Component::OnTriggerStay2D
                                      : &Component::OnTriggerExit2D);
  }
}

}  // namespace Engine
