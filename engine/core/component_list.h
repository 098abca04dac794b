#pragma once
// An ordered registry of components: a stage's list of the components that
// have that stage, or a system's live colliders or canvases. Kept in creation
// order (object first, then component), so passes over it follow the scene
// and never depend on where objects happened to be allocated. Entries join and
// leave as components are enabled and disabled; a pass sees the entries that
// were there when it began and skips those that left meanwhile. Changes are
// folded in at the next pass, or once enough of them have gathered.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Engine {

class Component;

class ComponentList {
 public:
  void Add(Component& c);
  void Remove(const Component& c);
  bool Contains(const Component& c) const;
  size_t Size() const;

  // Calls f(Component&) for each entry present when the pass began and still
  // present when reached. Joins wait for the next pass.
  template <class F>
  void ForEach(F&& f) {
    Settle();
    ++_passes;
    const size_t count = _entries.size();
    for (size_t i = 0; i < count; ++i)
      if (Component* c = _entries[i].component) f(*c);
    --_passes;
  }

 private:
  struct Entry {
    uint64_t objectSerial = 0;
    uint64_t serial = 0;
    Component* component = nullptr;
    bool operator<(const Entry& o) const {
      return objectSerial != o.objectSerial ? objectSerial < o.objectSerial : serial < o.serial;
    }
  };
  static Entry EntryOf(const Component& c);
  // Folds joins in and drops the holes left by removals; never during a pass.
  void Settle();
  void SettleIfLarge();
  Entry* FindIn(std::vector<Entry>& list, bool sorted, const Entry& key);

  std::vector<Entry> _entries;  // sorted; removed entries are holes until Settle
  std::vector<Entry> _joining;
  bool _joiningSorted = true;
  size_t _holes = 0, _joiningHoles = 0;
  int _passes = 0;
};

}  // namespace Engine
