#pragma once
// Marks a template as pooled. On the template it remembers the template's
// pool; on a copy it remembers the pool the copy goes back to.
#include <concepts>
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "game/pool/object_pool.h"

namespace ZPool {

class Poolable : public Engine::ComponentOf<Poolable> {
 public:
  // Authored on the template: a returned instance stays under whatever
  // parent it has instead of moving under its pool.
  bool DontReparent = false;
  // A copy keeps the authored setting only. Which pool a template or an
  // instance belongs to is never copied along, or a copy of a template
  // would hand its instances to the original's pool.
  static constexpr auto SceneFields = Engine::Fields(&Poolable::DontReparent);

  // Called on the template: an instance from the template's pool, made on
  // first use and again whenever the previous pool has been destroyed.
  template <class T = Poolable>
  requires std::derived_from<T, Poolable> T* GetPooledInstance() {
    Poolable* instance = poolForTemplate()->GetObject();
    if (!instance) return nullptr;
    T* typed = dynamic_cast<T*>(instance);
    if (!typed) reportWrongType(*instance);
    return typed;
  }

  // Called on an instance: back to its pool, or destroyed (with a warning)
  // when it has no pool that still exists.
  void ReturnToPool();

  ObjectPool* Pool() const { return _pool.Get(); }
  void SetPool(ObjectPool* pool) { _pool = pool; }

 private:
  ObjectPool* poolForTemplate();
  static void reportWrongType(const Poolable& instance);

  Engine::Ref<ObjectPool> _poolForTemplate;
  Engine::Ref<ObjectPool> _pool;
};

}  // namespace ZPool
