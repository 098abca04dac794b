#pragma once
// Points references at the copies made by one template copy: a reference into
// the copied hierarchy moves to the copy, any other reference stays.
#include <unordered_map>
#include <vector>

#include "engine/core/object.h"

namespace Engine {

class RefRemap {
 public:
  void Add(const Object* original, Object* copy) { _map[original] = copy; }

  template <class T>
  void operator()(Ref<T>& ref) const {
    T* target = ref.Get();
    if (!target) return;
    auto it = _map.find(static_cast<const Object*>(target));
    if (it != _map.end()) ref = Ref<T>(static_cast<T*>(it->second));
  }
  template <class T>
  void operator()(std::vector<Ref<T>>& refs) const {
    for (auto& r : refs) (*this)(r);
  }

 private:
  std::unordered_map<const Object*, Object*> _map;
};

}  // namespace Engine
