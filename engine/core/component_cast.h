#pragma once
// dynamic_cast from a component to T, remembering the answer for each
// concrete component type: whether a kind of component is a T, and where
// its T part lies within it, never change, and the world's searches ask
// about every component of every object many times a frame.
#include <cstddef>
#include <cstdint>
#include <typeinfo>

#include "engine/core/component.h"

namespace Engine {

template <class T>
T* ComponentCast(Component* c) {
  if (!c) return nullptr;
  // A small table per thread, one slot per kind by a hash of its type: plain
  // arrays need no set-up on each use, and two kinds sharing a slot only cost
  // a dynamic_cast now and then.
  constexpr int kSlotBits = 7;
  constexpr std::ptrdiff_t kNotT = PTRDIFF_MIN;
  thread_local const std::type_info* kinds[1 << kSlotBits];
  thread_local std::ptrdiff_t offsets[1 << kSlotBits];
  const std::type_info* type = &typeid(*c);
  size_t slot =
      static_cast<size_t>((reinterpret_cast<std::uintptr_t>(type) * 0x9E3779B97F4A7C15ull) >> (64 - kSlotBits));
  if (kinds[slot] == type)
    return offsets[slot] == kNotT ? nullptr : reinterpret_cast<T*>(reinterpret_cast<char*>(c) + offsets[slot]);
  T* cast = dynamic_cast<T*>(c);
  kinds[slot] = type;
  offsets[slot] = cast ? reinterpret_cast<char*>(cast) - reinterpret_cast<char*>(c) : kNotT;
  return cast;
}

}  // namespace Engine
