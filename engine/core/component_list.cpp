#include "engine/core/component_list.h"

#include <algorithm>

#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace Engine {

ComponentList::Entry ComponentList::EntryOf(const Component& c) {
  return {c.gameObject()->Serial(), c.Serial(), const_cast<Component*>(&c)};
}

void ComponentList::Add(Component& c) {
  Entry e = EntryOf(c);
  if (!_joining.empty() && e < _joining.back()) _joiningSorted = false;
  _joining.push_back(e);
  SettleIfLarge();
}

ComponentList::Entry* ComponentList::FindIn(std::vector<Entry>& list, bool sorted, const Entry& key) {
  if (sorted) {
    // A removed entry may sit just before the same component added again.
    for (auto it = std::lower_bound(list.begin(), list.end(), key); it != list.end() && it->serial == key.serial; ++it)
      if (it->component) return &*it;
    return nullptr;
  }
  for (Entry& e : list)
    if (e.serial == key.serial && e.component) return &e;
  return nullptr;
}

void ComponentList::Remove(const Component& c) {
  Entry key = EntryOf(c);
  if (Entry* e = FindIn(_entries, true, key)) {
    e->component = nullptr;  // a hole: passes under way keep their indices
    ++_holes;
  } else if (Entry* j = FindIn(_joining, _joiningSorted, key)) {
    j->component = nullptr;
    ++_joiningHoles;
  }
  SettleIfLarge();
}

void ComponentList::SettleIfLarge() {
  // A list that no pass reads for a long while (the renderers, when nothing
  // draws) would otherwise grow without end and be searched end to end.
  if (_joining.size() + _holes > 32 + _entries.size() / 4) Settle();
}

bool ComponentList::Contains(const Component& c) const {
  auto* self = const_cast<ComponentList*>(this);
  Entry key = EntryOf(c);
  Entry* e = self->FindIn(self->_entries, true, key);
  return e || self->FindIn(self->_joining, _joiningSorted, key);
}

size_t ComponentList::Size() const { return _entries.size() - _holes + _joining.size() - _joiningHoles; }

void ComponentList::Settle() {
  if (_passes > 0) return;
  if (_holes > 0) {
    std::erase_if(_entries, [](const Entry& e) { return e.component == nullptr; });
    _holes = 0;
  }
  if (_joiningHoles > 0) {
    std::erase_if(_joining, [](const Entry& e) { return e.component == nullptr; });
    _joiningHoles = 0;
  }
  if (_joining.empty()) return;
  // Joins are usually new components, which sort after everything listed.
  const bool append = _joiningSorted && (_entries.empty() || _entries.back() < _joining.front());
  _entries.insert(_entries.end(), _joining.begin(), _joining.end());
  if (!append) std::sort(_entries.begin(), _entries.end());
  _joining.clear();
  _joiningSorted = true;
}

}  // namespace Engine
