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
  // Plain arrays, so the per-thread table needs no set-up on each use.
  constexpr int kKinds = 64;
  constexpr std::ptrdiff_t kNotT = PTRDIFF_MIN;
  thread_local const std::type_info* kinds[kKinds];
  thread_local std::ptrdiff_t offsets[kKinds];
  thread_local int known = 0;
  const std::type_info* type = &typeid(*c);
  for (int i = 0; i < known; ++i)
    if (kinds[i] == type)
      return offsets[i] == kNotT ? nullptr : reinterpret_cast<T*>(reinterpret_cast<char*>(c) + offsets[i]);
  T* cast = dynamic_cast<T*>(c);
  if (known < kKinds) {
    kinds[known] = type;
    offsets[known] = cast ? reinterpret_cast<char*>(cast) - reinterpret_cast<char*>(c) : kNotT;
    ++known;
  }
  return cast;
}

}  // namespace Engine
