#include "game/pool/assets.h"

#include <algorithm>
#include <unordered_map>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/pool/poolable.h"

namespace ZPool {
namespace {

// Entries are handles, so a resource whose world has gone reads as nothing
// instead of dangling.
std::unordered_map<std::string, Engine::Ref<Engine::Object>>& resourceCache() {
  static std::unordered_map<std::string, Engine::Ref<Engine::Object>> cache;
  return cache;
}

Engine::Component* copyComponent(Engine::Component& original) {
  // The copy keeps the order of the live components, so the original's
  // position among them finds its counterpart.
  std::vector<Engine::Component*> originals = original.gameObject()->GetComponents<Engine::Component>();
  auto position = std::find(originals.begin(), originals.end(), &original) - originals.begin();
  Engine::GameObject* copy = original.world().Instantiate(original.gameObject());
  std::vector<Engine::Component*> copies = copy->GetComponents<Engine::Component>();
  return position < static_cast<std::ptrdiff_t>(copies.size()) ? copies[static_cast<size_t>(position)] : nullptr;
}

}  // namespace

bool Assets::findCached(const std::string& assetName, Engine::Object*& cached) {
  auto& cache = resourceCache();
  auto it = cache.find(assetName);
  if (it == cache.end()) return false;
  cached = it->second.Get();
  return true;
}

void Assets::store(const std::string& assetName, Engine::Object* loaded) {
  if (!loaded)
    Engine::Log::Warning("No resource named '" + assetName +
                         "' could be loaded; it reads as nothing until the asset cache is cleared.");
  resourceCache()[assetName] = Engine::Ref<Engine::Object>(loaded);
}

void Assets::reportWrongType(const std::string& assetName) {
  Engine::Log::Error("The resource '" + assetName +
                     "' was first loaded as another type; ask for it with the type it was first loaded as.");
}

Engine::Object* Assets::cloneObject(Engine::Object* obj) {
  if (auto* object = dynamic_cast<Engine::GameObject*>(obj)) {
    if (auto* poolable = object->GetComponent<Poolable>()) {
      Poolable* instance = poolable->GetPooledInstance<Poolable>();
      return instance ? instance->gameObject() : nullptr;
    }
    return object->GetWorld().Instantiate(object);
  }
  if (auto* component = dynamic_cast<Engine::Component*>(obj)) return copyComponent(*component);
  return nullptr;
}

void Assets::Destroy(Engine::Object* obj) {
  if (auto* object = dynamic_cast<Engine::GameObject*>(obj)) {
    if (auto* poolable = object->GetComponent<Poolable>()) {
      poolable->ReturnToPool();
      return;
    }
    object->GetWorld().Destroy(object);
    return;
  }
  if (auto* component = dynamic_cast<Engine::Component*>(obj)) component->world().Destroy(component);
}

void Assets::Destroy(Engine::Object* obj, float delay) {
  if (auto* object = dynamic_cast<Engine::GameObject*>(obj)) {
    object->GetWorld().Destroy(object, delay);
    return;
  }
  if (auto* component = dynamic_cast<Engine::Component*>(obj)) {
    // The engine delays only whole objects; a component goes at the end of
    // the stage rather than living on unnoticed.
    if (delay > 0)
      Engine::Log::Warning("A component of '" + component->Name() +
                           "' cannot be destroyed after a delay; it is destroyed at the end of this stage instead.");
    component->world().Destroy(component);
  }
}

void Assets::ClearAllCacheAssets() {
  // Loaded resources belong to their world, not to the store, so there is
  // nothing unreferenced to unload: forgetting the entries is the whole job.
  resourceCache().clear();
}

}  // namespace ZPool
