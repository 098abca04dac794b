/*
 * Claims a table slot when an object is built and frees it for reuse when it dies.
 */
#include "engine/core/object.h"

namespace Engine {

Object::Object() {
  auto& entries = ObjectTable::_entries;
  auto& freeSlots = ObjectTable::_freeSlots;
  if (freeSlots.empty()) {
    entries.push_back({});
    _slot = static_cast<uint32_t>(entries.size() - 1);
  } else {
    _slot = freeSlots.back();
    freeSlots.pop_back();
  }
  ObjectTable::Entry& e = entries[_slot];
  e.object = this;
  // Odd while the object lives: a fresh slot reads 1, then 2 after destruction, then 3 for the
  // next object.
  _generation = ++e.generation;  // never 0, so 0 can mean "unset"
  ++ObjectTable::_live;
}

Object::Object(const Object&) : Object() {}

Object::~Object() {
  ObjectTable::Entry& e = ObjectTable::_entries[_slot];
  e.object = nullptr;
  ++e.generation;  // every outstanding Ref now misses
  ObjectTable::_freeSlots.push_back(_slot);
  --ObjectTable::_live;
}

}  // namespace Engine
