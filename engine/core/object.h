#pragma once
// Every engine object (scene objects and components) has a slot in one
// process-wide table. A Ref names an object by slot and generation, so it
// reads empty as soon as the object is really destroyed.
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

namespace Engine {

class Object {
 public:
  Object();
  Object(const Object&);  // a copy is a new object with a slot of its own
  Object& operator=(const Object&) { return *this; }
  virtual ~Object();

  uint32_t Slot() const { return _slot; }
  uint32_t Generation() const { return _generation; }

 private:
  uint32_t _slot = 0;
  uint32_t _generation = 0;
};

class ObjectTable {
 public:
  // Inline: every Ref read comes through here.
  static Object* Resolve(uint32_t slot, uint32_t generation) {
    if (slot >= _entries.size()) return nullptr;
    const Entry& e = _entries[slot];
    return e.generation == generation ? e.object : nullptr;
  }
  static size_t LiveCount() { return _live; }

 private:
  friend class Object;
  struct Entry {
    Object* object = nullptr;
    uint32_t generation = 0;
  };
  // Constant-initialised, so objects made during static initialisation are safe.
  static inline std::vector<Entry> _entries;
  static inline std::vector<uint32_t> _freeSlots;
  static inline size_t _live = 0;
};

class RefRemap;

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* object) {
    if (object) {
      _slot = object->Slot();
      _generation = object->Generation();
    }
  }
  template <class U>
  requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(other.Get()) {}

  T* Get() const {
    if (_generation == 0) return nullptr;
    return static_cast<T*>(ObjectTable::Resolve(_slot, _generation));
  }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const Ref& o) const { return _slot == o._slot && _generation == o._generation; }
  bool operator==(const T* p) const { return Get() == p; }

 private:
  friend class RefRemap;  // moves references without needing the type complete
  uint32_t _slot = 0;
  uint32_t _generation = 0;
};

}  // namespace Engine
