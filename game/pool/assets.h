#pragma once
// The game's single door for making and removing short-lived objects and for
// loading resources by name. Templates that carry a Poolable go through
// their pool; everything else falls through to the engine's copy and
// destroy, so callers never need to know which is which.
#include <concepts>
#include <string>

#include "engine/core/object.h"
#include "engine/core/resources.h"

namespace ZPool {

class Assets {
 public:
  // The cached resource of that name, loaded on the first request. A name
  // that loads nothing is remembered as nothing and not loaded again until
  // ClearAllCacheAssets.
  template <class T>
  requires std::derived_from<T, Engine::Object>
  static T* GetAsset(const std::string& assetName) {
    Engine::Object* cached = nullptr;
    if (!findCached(assetName, cached)) {
      cached = Engine::Resources::Load<T>(assetName);
      store(assetName, cached);
    }
    if (!cached) return nullptr;
    T* typed = dynamic_cast<T*>(cached);
    if (!typed) reportWrongType(assetName);
    return typed;
  }

  template <class T>
  requires std::derived_from<T, Engine::Object>
  static T* Instantiate(const std::string& assetName) { return Clone(GetAsset<T>(assetName)); }

  // A pooled instance when obj is a scene object whose template carries a
  // Poolable, otherwise a fresh engine copy of obj (a component gives the
  // matching component of the copied object).
  template <class T>
  requires std::derived_from<T, Engine::Object>
  static T* Clone(T* obj) { return dynamic_cast<T*>(cloneObject(obj)); }

  // Back to its pool when obj is a pooled scene object, otherwise the
  // engine's ordinary destruction at the end of the current stage.
  static void Destroy(Engine::Object* obj);
  // Destroyed after delay seconds of game time, pooled or not.
  static void Destroy(Engine::Object* obj, float delay);

  static void ClearAllCacheAssets();

 private:
  static bool findCached(const std::string& assetName, Engine::Object*& cached);
  static void store(const std::string& assetName, Engine::Object* loaded);
  static void reportWrongType(const std::string& assetName);
  static Engine::Object* cloneObject(Engine::Object* obj);
};

}  // namespace ZPool
