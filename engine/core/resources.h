#pragma once
// The application's built-in resource store: resources reached by name.
// Content registers one loader per name; every Load runs the loader again
// (callers that want a cache keep their own), and the store counts the
// requests so tests can see how often a name was asked for.
#include <concepts>
#include <functional>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/object.h"

namespace Engine {

class World;

class Resources {
 public:
  // Returns the resource (usually a template) or nothing; it is handed the
  // world that asked, so a loader never outlives the world it reads from.
  using Loader = std::function<Object*(World&)>;

  static void Register(const std::string& name, Loader loader);
  static void Unregister(const std::string& name);
  // Forgets every loader and every count.
  static void Clear();

  // The resource of that name in the current world, or nothing when no
  // loader is registered, there is no world, or the loader finds nothing.
  static Object* LoadObject(const std::string& name);

  // As LoadObject, converted to T: nothing when the resource is not a T.
  // A component type asked of a scene object resource gives that object's
  // component, so a template can be loaded as the behaviour it carries.
  template <class T>
  requires std::derived_from<T, Object>
  static T* Load(const std::string& name) {
    Object* found = LoadObject(name);
    if (T* exact = dynamic_cast<T*>(found)) return exact;
    if constexpr (std::derived_from<T, Component>)
      if (auto* object = dynamic_cast<GameObject*>(found)) return object->GetComponent<T>();
    return nullptr;
  }

  // How many times a name was asked for, found or not.
  static int LoadCount(const std::string& name);
  static int TotalLoadCount();
};

}  // namespace Engine
