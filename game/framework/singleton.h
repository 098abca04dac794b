#pragma once
// One process-wide instance of a long-lived framework component (the screen
// and popup manager, the audio player). Instance finds the one a scene holds
// or makes one kept across scene loads; once an instance has been destroyed
// the type is finished and Instance hands out nothing from then on.
//
//   class AudioPlayer : public Vesk::Singleton<AudioPlayer> { ... };
#include <atomic>
#include <mutex>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "game/framework/type_name.h"

namespace Vesk {

template <class T>
class Singleton : public Engine::ComponentOf<T> {
 public:
  Singleton() = default;

  static T* Instance() {
    if (applicationIsQuitting) {
      Engine::Log::Warning("[Singleton] Instance '" + TypeName<T>() +
                           "' already destroyed on application quit. Won't create again - returning null.");
      return nullptr;
    }
    std::lock_guard guard(_lock);
    if (!_instance) findOrCreate();
    return _instance.Get();
  }

  // Final, so that no deriving class can override it and skip the marking.
  void OnDestroy() final { applicationIsQuitting = true; }

  // The statics live for the process while each test builds a world of its
  // own; tests call this to start a type from scratch. The game never does.
  static void ResetForTests() {
    std::lock_guard guard(_lock);
    _instance = nullptr;
    applicationIsQuitting = false;
  }

 private:
  static void findOrCreate() {
    Engine::World* world = Engine::World::Current();
    if (!world) {
      Engine::Log::Error("[Singleton] No world is running, so no instance of " + TypeName<T>() +
                         " can be found or created.");
      return;
    }
    _instance = world->template FindObjectOfType<T>();
    if (world->template FindObjectsOfType<T>().size() > 1) {
      Engine::Log::Error(
          "[Singleton] Something went really wrong  - there should never be more than 1 singleton! Reopening the "
          "scene might fix it.");
      return;
    }
    if (_instance) {
      Engine::Log::Info("[Singleton] Using instance already created: " + _instance->gameObject()->Name());
      return;
    }
    // Named before the component goes on, so its Awake already sees the name.
    Engine::GameObject* holder = world->CreateObject("(singleton) " + TypeName<T>());
    _instance = holder->template AddComponent<T>();
    world->DontDestroyOnLoad(holder);
    Engine::Log::Info("[Singleton] An instance of " + TypeName<T>() + " is needed in the scene, so '" + holder->Name() +
                      "' was created with DontDestroyOnLoad.");
  }

  static inline Engine::Ref<T> _instance;
  // Recursive: a T whose Awake reaches for Instance re-enters on the same
  // thread while the new component is being added.
  static inline std::recursive_mutex _lock;
  static inline std::atomic<bool> applicationIsQuitting = false;
};

}  // namespace Vesk
