#pragma once
// One instance of a service component: the one a scene holds, or a temporary
// one made on first use. Init, the service's set-up, runs once per type for
// the life of the process, whichever instance comes first.
//
//   class NetworkHelper : public MonoSingleton<NetworkHelper> {
//    public:
//     void Init() override { ... }
//   };
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "game/framework/type_name.h"

template <class T>
class MonoSingleton : public Engine::ComponentOf<T> {
 public:
  static T* Instance() {
    if (m_Instance) return m_Instance.Get();
    Engine::World* world = Engine::World::Current();
    if (world) m_Instance = world->template FindObjectOfType<T>();
    if (!m_Instance) createTemporary(world);
    if (m_Instance && !_isInitialized) {
      _isInitialized = true;
      m_Instance->Init();
    }
    return m_Instance.Get();
  }

  static bool isTemporaryInstance() { return _isTemporaryInstance; }

  // The service's one-time set-up.
  virtual void Init() {}

  // The statics live for the process while each test builds a world of its
  // own; tests call this to start a type from scratch. The game never does.
  static void ResetForTests() {
    m_Instance = nullptr;
    _isTemporaryInstance = false;
    _isInitialized = false;
  }

 protected:
  MonoSingleton() = default;

  // The creation step. A deriving class that needs Awake calls this first
  // and stops when the component has destroyed itself as a duplicate.
  void Awake() override {
    T* self = static_cast<T*>(this);
    if (!m_Instance) {
      m_Instance = self;
    } else if (m_Instance.Get() != self) {
      Engine::Log::Error("Another instance of " + Vesk::TypeNameOf(typeid(*this)) +
                         " is already exist! Destroying self...");
      this->world().DestroyImmediate(this);
      return;
    }
    if (!_isInitialized) {
      _isInitialized = true;
      m_Instance->Init();
    }
  }

 private:
  // The instance is forgotten at quit but Init is not run again: a later
  // Instance finds the live component afresh. Final, so it cannot be skipped.
  void OnApplicationQuit() final { m_Instance = nullptr; }

  static void createTemporary(Engine::World* world) {
    Engine::Log::Warning("No instance of " + Vesk::TypeName<T>() + ", a temporary one is created.");
    _isTemporaryInstance = true;
    // Not kept across scene loads: the next scene finds or makes its own.
    if (world) m_Instance = world->CreateObject("Temp Instance of " + Vesk::TypeName<T>())->template AddComponent<T>();
    if (!m_Instance) Engine::Log::Error("Problem during the creation of " + Vesk::TypeName<T>());
  }

  static inline Engine::Ref<T> m_Instance;
  static inline bool _isTemporaryInstance = false;
  static inline bool _isInitialized = false;
};
