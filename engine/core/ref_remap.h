#pragma once
// Points references at the copies made by one template copy: a reference into
// the copied hierarchy moves to the copy, any other reference stays. Works on
// identities (slot and generation), so the referenced type need not be known.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/object.h"

namespace Engine {

class RefRemap {
 public:
  void Add(const Object* original, const Object* copy) {
    _map[Key(original->Slot(), original->Generation())] = {copy->Slot(), copy->Generation()};
  }

  template <class T>
  void operator()(Ref<T>& ref) const {
    if (ref._generation == 0) return;
    auto it = _map.find(Key(ref._slot, ref._generation));
    if (it == _map.end()) return;
    ref._slot = it->second.slot;
    ref._generation = it->second.generation;
  }
  template <class T>
  void operator()(std::vector<Ref<T>>& refs) const {
    for (auto& r : refs) (*this)(r);
  }

 private:
  struct Identity {
    uint32_t slot, generation;
  };
  static uint64_t Key(uint32_t slot, uint32_t generation) { return (static_cast<uint64_t>(slot) << 32) | generation; }
  std::unordered_map<uint64_t, Identity> _map;
};

}  // namespace Engine
