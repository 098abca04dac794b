#pragma once
// One pool per pooled template: idle copies wait under it, deactivated, for
// the next request, so short-lived objects are not made and destroyed over
// and over. Pools hang under one shared "ZPools" root kept across scene loads.
#include <cstddef>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace Engine {
class GameObject;
class World;
}  // namespace Engine

namespace ZPool {

class Poolable;

class ObjectPool : public Engine::ComponentOf<ObjectPool> {
 public:
  // The shared root of the given world, made on first use. Each world has
  // its own, because a process may run several worlds one after another.
  static Engine::GameObject* Pools(Engine::World& world);

  // A new pool for the template. No registry is kept: the template
  // remembers its pool (see Poolable::GetPooledInstance).
  static ObjectPool* GetPool(Poolable* prefab);

  // An idle instance, reactivated, or a new copy of the template when none
  // is idle; nothing when the template is gone.
  Poolable* GetObject();
  // Takes an instance back; one that is already idle is ignored.
  void AddObject(Poolable* obj);

  size_t AvailableCount() const { return _availableObjects.size(); }
  Poolable* Template() const { return _template.Get(); }

 private:
  Poolable* takeIdle();
  Poolable* makeInstance();

  Engine::Ref<Poolable> _template;
  std::vector<Engine::Ref<Poolable>> _availableObjects;  // a stack: last in, first out
};

}  // namespace ZPool
