#include "game/pool/object_pool.h"

#include <algorithm>
#include <unordered_map>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/pool/pool_listener.h"
#include "game/pool/poolable.h"

namespace ZPool {
namespace {

// Only the instance's own object hears about it, not its children: a child
// with its own lifetime (a trail, a label) is the parent's business.
template <class F>
void notifyListeners(Engine::GameObject& object, F&& call) {
  for (IPoolListener* listener : object.GetComponents<IPoolListener>()) call(*listener);
}

}  // namespace

Engine::GameObject* ObjectPool::Pools(Engine::World& world) {
  static std::unordered_map<const Engine::World*, Engine::Ref<Engine::GameObject>> roots;
  // A root reads empty once its world is gone; dropping it also keeps a new
  // world made at the same address from inheriting a stale entry.
  std::erase_if(roots, [](const auto& entry) { return !entry.second; });
  Engine::Ref<Engine::GameObject>& root = roots[&world];
  if (!root) root = world.CreateObject("ZPools");
  return root.Get();
}

ObjectPool* ObjectPool::GetPool(Poolable* prefab) {
  if (!prefab) return nullptr;
  Engine::World& world = prefab->world();
  Engine::GameObject* root = Pools(world);
  Engine::GameObject* holder = world.CreateObject(prefab->Name() + " Pool");
  holder->SetParent(root, true);
  world.DontDestroyOnLoad(root);
  auto* pool = holder->AddComponent<ObjectPool>();
  pool->_template = prefab;
  return pool;
}

Poolable* ObjectPool::GetObject() {
  Poolable* instance = takeIdle();
  if (instance)
    instance->gameObject()->SetActive(true);
  else
    instance = makeInstance();
  if (!instance) return nullptr;
  notifyListeners(*instance->gameObject(), [](IPoolListener& l) { l.OnSpawn(); });
  return instance;
}

Poolable* ObjectPool::takeIdle() {
  // An idle instance can die without the pool's say (a scene load takes one
  // left under a scene object); such entries are skipped.
  while (!_availableObjects.empty()) {
    Poolable* candidate = _availableObjects.back().Get();
    _availableObjects.pop_back();
    if (candidate && !candidate->gameObject()->IsDestroyRequested()) return candidate;
  }
  return nullptr;
}

Poolable* ObjectPool::makeInstance() {
  Poolable* prefab = _template.Get();
  if (!prefab) {
    Engine::Log::Warning("The pool '" + Name() + "' has lost its template and cannot make another instance.");
    return nullptr;
  }
  Poolable* copy = world().Instantiate(prefab, gameObject(), false);
  if (copy) copy->SetPool(this);
  return copy;
}

void ObjectPool::AddObject(Poolable* obj) {
  if (!obj) return;
  if (std::find(_availableObjects.begin(), _availableObjects.end(), Engine::Ref<Poolable>(obj)) !=
      _availableObjects.end())
    return;
  notifyListeners(*obj->gameObject(), [](IPoolListener& l) { l.OnRecycle(); });
  if (!obj->DontReparent) obj->gameObject()->SetParent(gameObject(), false);
  obj->gameObject()->SetActive(false);
  _availableObjects.emplace_back(obj);
}

}  // namespace ZPool
