#include "engine/core/object.h"

#include <vector>

namespace Engine {
namespace {
struct Entry {
  Object* object = nullptr;
  uint32_t generation = 0;
};

struct Table {
  std::vector<Entry> entries;
  std::vector<uint32_t> freeSlots;
  size_t live = 0;
};

Table& TheTable() {
  static Table table;
  return table;
}
}  // namespace

Object::Object() {
  auto& t = TheTable();
  if (t.freeSlots.empty()) {
    t.entries.push_back({});
    _slot = static_cast<uint32_t>(t.entries.size() - 1);
  } else {
    _slot = t.freeSlots.back();
    t.freeSlots.pop_back();
  }
  Entry& e = t.entries[_slot];
  e.object = this;
  _generation = ++e.generation;  // never 0, so 0 can mean "unset"
  ++t.live;
}

Object::Object(const Object&) : Object() {}

Object::~Object() {
  auto& t = TheTable();
  Entry& e = t.entries[_slot];
  e.object = nullptr;
  ++e.generation;  // every outstanding Ref now misses
  t.freeSlots.push_back(_slot);
  --t.live;
}

Object* ObjectTable::Resolve(uint32_t slot, uint32_t generation) {
  auto& t = TheTable();
  if (slot >= t.entries.size()) return nullptr;
  const Entry& e = t.entries[slot];
  return e.generation == generation ? e.object : nullptr;
}

size_t ObjectTable::LiveCount() { return TheTable().live; }

}  // namespace Engine
