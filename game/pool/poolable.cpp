/*
 * Links a template to the pool it makes on demand, and sends an instance back to the pool that
 * made it.
 */
#include "game/pool/poolable.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace ZPool {

ObjectPool* Poolable::poolForTemplate() {
  // Also true when an earlier pool has been destroyed, so a new one replaces it.
  if (!_poolForTemplate) _poolForTemplate = ObjectPool::GetPool(this);
  return _poolForTemplate.Get();
}

void Poolable::ReturnToPool() {
  // Set by the pool on the copies it makes; an object created otherwise is destroyed instead.
  if (ObjectPool* pool = _pool.Get()) {
    pool->AddObject(this);
    return;
  }
  Engine::Log::Warning("XXXXWarrning: Object added poolable component, but cannot pool " + Name());
  world().Destroy(gameObject());
}

void Poolable::reportWrongType(const Poolable& instance) {
  Engine::Log::Error("The pooled instance '" + instance.Name() +
                     "' is not of the requested type; check which Poolable its template carries.");
}

}  // namespace ZPool
