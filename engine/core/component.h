#pragma once
// A behaviour attached to a scene object. The world calls the lifecycle hooks
// in the engine's order: Awake and OnEnable on activation, Start before the
// first Update, OnDisable and OnDestroy at deactivation and destruction.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace Engine {

class GameObject;
class Transform;
class World;
class Collider2D;
class RefRemap;

class Component : public Object {
 public:
  Component() = default;
  // A copy keeps the authored fields (enabled) and none of the life state.
  Component(const Component& o) : Object(o), _enabled(o._enabled) {}
  Component& operator=(const Component&) = delete;
  ~Component() override = default;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter2D(Collider2D* /*other*/) {}
  virtual void OnTriggerStay2D(Collider2D* /*other*/) {}
  virtual void OnTriggerExit2D(Collider2D* /*other*/) {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationFocus(bool /*focused*/) {}
  virtual void OnApplicationQuit() {}

  // Template copies: a copy of this component with its authored fields, and
  // the list of its references so those inside the copied hierarchy can be
  // pointed at the copy.
  virtual std::unique_ptr<Component> Clone() const = 0;
  virtual void RemapRefs(RefRemap& /*remap*/) {}

  GameObject* gameObject() const { return _gameObject; }
  Transform& transform() const;
  World& world() const;
  const std::string& Name() const;

  bool Enabled() const { return _enabled; }
  void SetEnabled(bool enabled);
  bool IsActiveAndEnabled() const;
  bool HasStarted() const { return _started; }

  RoutineHandle StartCoroutine(Routine routine);
  void StopCoroutine(const RoutineHandle& handle);
  void StopAllCoroutines();

 private:
  friend class GameObject;
  friend class World;
  GameObject* _gameObject = nullptr;
  bool _enabled = true;
  bool _awoken = false;
  bool _started = false;
  bool _onEnableCalled = false;  // pairs OnEnable with OnDisable
  bool _destroyRequested = false;
  bool _destroyed = false;  // OnDestroy has run
};

// Gives a component type its Clone from its copy constructor.
template <class Derived, class Base = Component>
class ComponentOf : public Base {
 public:
  std::unique_ptr<Component> Clone() const override {
    return std::make_unique<Derived>(static_cast<const Derived&>(*this));
  }
};

}  // namespace Engine
