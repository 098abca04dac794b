// Random play: objects made, copied, moved, reparented, switched on and off
// and destroyed between frames, while invariants of the lifecycle and of the
// trigger contacts are checked after every step.
#include <gtest/gtest.h>

#include <map>
#include <random>

#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"

namespace Engine {
namespace {

// Plays random operations on a World and compares what the callbacks recorded with what the state
// of the objects predicts. Each round of Churn::Run does up to four operations, checks the
// balance, notes every tracker's counts, runs one frame and checks again. Trackers write to a
// shared Ledger keyed by serial number, so a record outlives its component and a callback that
// comes too late still shows. Objects are held through Ref handles, which read as empty once the
// object is gone.
constexpr double kFrame = 1.0 / 60.0;

struct Stats {
  int awake = 0, enable = 0, disable = 0, start = 0, update = 0, late = 0, destroy = 0;
  bool afterDestroy = false;
};

class Tracker;

struct Ledger {
  std::map<uint64_t, Stats> stats;  // by component serial
  // In a consistent run open is 0 or 1. Both ends are Refs, so the checks can tell a tracker that
  // is gone, which is excused, from a collider that is gone, which is not.
  struct Contact {
    int open = 0;
    Ref<Tracker> self;
    Ref<Collider2D> other;
  };
  std::map<std::pair<uint64_t, uint64_t>, Contact> contacts;  // by (tracker, other collider)
  // Filled inside callbacks; CheckBalance turns the entries into test failures and clears them, so
  // each is reported once.
  std::vector<std::string> violations;
};

class Tracker : public ComponentOf<Tracker> {
 public:
  Tracker() = default;  // for copies, which get both fields from the original
  Tracker(Ledger* l, bool counts) : ledger(l), countsContacts(counts) {}
  Ledger* ledger = nullptr;
  bool countsContacts = true;  // false when added after the object's collider
  // Copies take over the fields named here. Without the ledger a copy would keep the null default,
  // and Note would dereference it in the copy's first callback.
  static constexpr auto SceneFields = Fields(&Tracker::ledger, &Tracker::countsContacts);

  void Awake() override { Note().awake++; }
  void OnEnable() override { Note().enable++; }
  void Start() override { Note().start++; }
  void Update() override { Note().update++; }
  void LateUpdate() override { Note().late++; }
  // Two causes end up here. When the object went inactive its contact records are dropped; when
  // only this component was switched off the object is still active and the records stay.
  void OnDisable() override {
    Note().disable++;
    // An inactive object hears nothing, not even the Exit of its contacts.
    if (!gameObject()->ActiveInHierarchy())
      std::erase_if(ledger->contacts, [this](const auto& c) { return c.first.first == Serial(); });
  }
  void OnDestroy() override { Note().destroy++; }
  void OnTriggerEnter2D(Collider2D* other) override { Contact(other, +1, "Enter"); }
  void OnTriggerStay2D(Collider2D* other) override { Contact(other, 0, "Stay"); }
  void OnTriggerExit2D(Collider2D* other) override { Contact(other, -1, "Exit"); }

 private:
  // Every callback passes through here, and the first one creates the entry. OnDestroy raises its
  // count after this returns, so the first destroy does not set afterDestroy, but any later
  // callback does, a second OnDestroy included.
  Stats& Note() {
    Stats& s = ledger->stats[Serial()];
    if (s.destroy > 0) s.afterDestroy = true;
    return s;
  }
  // Enter needs a count of 0, Stay and Exit a count of 1. Enter takes 0 to 1, Stay leaves 1, Exit
  // returns to 0; a second Enter in a row records "Enter with 1 open".
  void Contact(Collider2D* other, int change, const char* what) {
    Note();
    if (!other) {
      ledger->violations.push_back(std::string(what) + " with no collider");
      return;
    }
    // Comes after Note and the null check, so trackers that do not count contacts are still held
    // to those two rules.
    if (!countsContacts) return;
    Ledger::Contact& c = ledger->contacts[{Serial(), other->Serial()}];
    if ((change == 0 && c.open != 1) || (change > 0 && c.open != 0) || (change < 0 && c.open != 1))
      ledger->violations.push_back(std::string(what) + " with " + std::to_string(c.open) + " open");
    // Applied after a violation too, so one slip can cause more: an Exit at 0 leaves -1, and the
    // next Enter is then reported as well.
    c.open += change;
    c.self = this;
    c.other = other;
  }
};

class Churn {
 public:
  // The template and its child are never passed to Remember, so no random operation picks them as
  // its target. They are the two objects expected at the end of Run.
  explicit Churn(unsigned seed) : _rng(seed) {
    _template = _world.CreateTemplate("Tpl");
    AddTracker(_template);
    GameObject* child = _world.CreateObject("TplChild", _template);
    AddTracker(child);
    child->AddComponent<BoxCollider2D>();
  }

  void Run(int frames) {
    for (int f = 0; f < frames; ++f) {
      int ops = Pick(0, 4);
      for (int i = 0; i < ops; ++i) Operate();
      // Checked before the frame as well, because enabling, disabling and reparenting must keep
      // OnEnable and OnDisable paired at once, not only after the next frame.
      CheckBalance("after the operations");
      Frame();
    }
    // Every collider switched off: every contact closes at once, on both sides.
    for (auto& o : _objects)
      if (o)
        for (Collider2D* c : o->GetComponents<Collider2D>()) c->SetEnabled(false);
    // No frame runs after the colliders are switched off, so SetEnabled itself must have delivered
    // the Exits. Trackers that are gone or on inactive objects are excused, as they hear none.
    for (auto& [key, c] : _ledger.contacts) {
      bool heard = c.self && c.self->gameObject()->ActiveInHierarchy();
      EXPECT_TRUE(!heard || c.open == 0) << "a contact never closed";
    }
    for (auto& o : _objects)
      if (o) _world.Destroy(o.Get());
    Frame();
    EXPECT_EQ(_world.ObjectCount(), 2u) << "only the template and its child are left";
  }

  const Ledger& Result() const { return _ledger; }

 private:
  int Pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(_rng); }
  bool Chance(double p) { return std::bernoulli_distribution(p)(_rng); }
  // Drops the empty handles first, so the result is a live object, or null when none is left. Pick
  // includes both ends, hence the size minus one.
  GameObject* AnyObject() {
    std::erase_if(_objects, [](const Ref<GameObject>& r) { return !r; });
    if (_objects.empty()) return nullptr;
    return _objects[static_cast<size_t>(Pick(0, static_cast<int>(_objects.size()) - 1))].Get();
  }
  Tracker* AddTracker(GameObject* o, bool countsContacts = true) {
    return o->AddComponent<Tracker>(&_ledger, countsContacts);
  }
  // Positions lie on a grid from -1.5 to 1.5 in steps of 0.5, 49 spots in all, so objects often
  // land on or near each other and contacts come and go.
  void Place(GameObject* o) {
    o->transform().SetPosition({static_cast<float>(Pick(-3, 3)) * 0.5f, static_cast<float>(Pick(-3, 3)) * 0.5f, 0});
  }
  // Goes down the children too, so each part of an instantiated tree can later be picked, moved or
  // destroyed by itself.
  void Remember(GameObject* o) {
    _objects.emplace_back(o);
    for (GameObject* c : o->Children()) Remember(c);
  }

  // With no object left, o is null and only cases 0, 1 and 8 do anything; they fill the world
  // again.
  void Operate() {
    GameObject* o = AnyObject();
    switch (Pick(0, 9)) {
      case 0:
      case 1: {
        GameObject* made = _world.CreateObject("Made", Chance(0.4) ? o : nullptr);
        // Added before any collider, so this tracker may count contacts.
        AddTracker(made);
        // At most one collider per object, so each contact has one name.
        if (Chance(0.2)) {
          // 20% of new objects get a trigger with a dynamic body, 32% (0.4 of the other 80%) a
          // plain box and 48% no collider.
          made->AddComponent<BoxCollider2D>()->IsTrigger = true;
          made->AddComponent<Rigidbody2D>()->Type = BodyType::Dynamic;
        } else if (Chance(0.4)) {
          made->AddComponent<BoxCollider2D>();
        }
        Place(made);
        Remember(made);
        break;
      }
      case 2:
        if (o) _world.Destroy(o);
        break;
      case 3:
        if (o && Chance(0.3)) _world.DestroyImmediate(o);
        break;
      case 4:
        if (o) o->SetActive(!o->ActiveSelf());
        break;
      case 5:
        // Not a contact-counting tracker: switched off, it would still hear
        // its contacts but not forget them when its object goes inactive.
        if (o)
          for (auto& c : o->Components()) {
            auto* t = dynamic_cast<Tracker*>(c.get());
            if ((!t || !t->countsContacts) && Chance(0.5)) c->SetEnabled(!c->Enabled());
          }
        break;
      case 6:
        // AnyObject may return o itself or something below it, so impossible parents are asked for
        // too.
        if (o) o->SetParent(Chance(0.3) ? nullptr : AnyObject(), Chance(0.5));
        break;
      case 7:
        if (o) Place(o);
        break;
      case 8:
        Remember(_world.Instantiate(Chance(0.5) || !o ? _template : o));
        break;
      case 9:
        // On an object that already has a collider the new tracker does not count contacts; the
        // lifecycle checks still cover it.
        if (o) AddTracker(o, o->GetComponent<Collider2D>() == nullptr);
        break;
    }
  }

  struct Before {
    int update, late;
    bool live;
  };

  // Expectations are fixed before the frame and compared as differences: a live tracker must gain
  // exactly one Update and one LateUpdate, any other none. HasStarted is only printed, so a
  // tracker made just before the frame must already be updated in it.
  void Frame() {
    std::map<uint64_t, Before> before;
    std::map<uint64_t, std::string> why;
    for (Tracker* t : Trackers()) {
      const Stats& s = _ledger.stats[t->Serial()];
      before[t->Serial()] = {s.update, s.late, Live(*t)};
      // Written down now because the tracker may no longer exist when a failure is printed.
      why[t->Serial()] = std::string("en=") + std::to_string(t->Enabled()) +
                         " act=" + std::to_string(t->gameObject()->ActiveInHierarchy()) +
                         " tpl=" + std::to_string(t->gameObject()->IsTemplate()) +
                         " dr=" + std::to_string(t->gameObject()->IsDestroyRequested()) +
                         " started=" + std::to_string(t->HasStarted()) + Chain(*t);
    }
    _world.Frame(kFrame);
    for (auto& [serial, b] : before) {
      const Stats& s = _ledger.stats[serial];
      int expected = b.live ? 1 : 0;
      EXPECT_EQ(s.update - b.update, expected) << "Update of " << serial << " " << why[serial];
      EXPECT_EQ(s.late - b.late, expected) << "LateUpdate of " << serial;
    }
    CheckBalance("after the frame");
  }

  std::vector<Tracker*> Trackers() {
    std::vector<Tracker*> out;
    for (auto& r : _objects)
      if (GameObject* o = r.Get())
        for (Tracker* t : o->GetComponents<Tracker>()) out.push_back(t);
    return out;
  }

  static std::string Chain(const Tracker& t) {
    std::string out;
    for (const GameObject* p = t.gameObject(); p; p = p->Parent())
      out += " [" + p->Name() + " s" + std::to_string(p->Serial()) + " dr" + std::to_string(p->IsDestroyRequested()) +
             " live=" + std::to_string(static_cast<bool>(Ref<GameObject>(const_cast<GameObject*>(p)))) + "]";
    return out;
  }
  // Updated this frame: enabled on an active object, nothing above it asked to go.
  static bool Live(const Tracker& t) {
    // A destroy request on an ancestor counts as well, so the whole chain up to the root is
    // walked.
    for (const GameObject* p = t.gameObject(); p; p = p->Parent())
      if (p->IsDestroyRequested()) return false;
    return t.Enabled() && t.gameObject()->ActiveInHierarchy();
  }

  void CheckBalance(const char* when) {
    for (Tracker* t : Trackers()) {
      const Stats& s = _ledger.stats[t->Serial()];
      // Unlike Live, this ignores destroy requests: an object waiting to be destroyed still has
      // its OnEnable open.
      bool on = t->Enabled() && t->gameObject()->ActiveInHierarchy();
      EXPECT_EQ(s.enable - s.disable, on ? 1 : 0) << when << ": OnEnable/OnDisable pairs of " << t->Serial();
      EXPECT_LE(s.awake, 1);
      EXPECT_LE(s.start, 1);
    }
    // Walks the whole ledger, so trackers already destroyed are checked too.
    for (auto& [serial, s] : _ledger.stats) {
      EXPECT_FALSE(s.afterDestroy) << "a callback after OnDestroy";
      EXPECT_LE(s.destroy, 1);
      if (s.destroy) {
        EXPECT_EQ(s.enable, s.disable) << "destroyed without OnDisable";
      }
    }
    // An open contact is with a collider that still takes part.
    for (auto& [key, c] : _ledger.contacts) {
      if (c.open == 0 || !c.self || !c.self->gameObject()->ActiveInHierarchy()) continue;
      Collider2D* other = c.other.Get();
      EXPECT_TRUE(other && other->Enabled() && other->gameObject()->ActiveInHierarchy())
          << when << ": a contact outlived its collider";
    }
    for (const std::string& v : _ledger.violations) ADD_FAILURE() << v;
    _ledger.violations.clear();
  }

  // A seed repeats its run with the same standard library; the distributions may give other values
  // in another one.
  std::mt19937 _rng;
  // Declared before _world and therefore destroyed after it: trackers hold a plain pointer to the
  // ledger and may still write to it while the world is torn down.
  Ledger _ledger;
  World _world;
  GameObject* _template = nullptr;
  std::vector<Ref<GameObject>> _objects;
};

TEST(WorldChurn, LifecycleAndContactsStayConsistentUnderRandomPlay) {
  size_t before = ObjectTable::LiveCount();
  for (unsigned seed = 1; seed <= 12; ++seed) {
    SCOPED_TRACE(seed);
    Churn churn(seed);
    churn.Run(150);
    // Stops at the first seed that fails; the trace above names it.
    if (::testing::Test::HasFailure()) break;
  }
  // Each Churn, template included, is gone by now, so a higher count means objects were leaked.
  EXPECT_EQ(ObjectTable::LiveCount(), before);
}

}  // namespace
}  // namespace Engine
