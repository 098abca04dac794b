#pragma once
// A behaviour attached to a scene object. The world calls the lifecycle hooks
// in the engine's order: Awake and OnEnable on activation, Start before the
// first Update, OnDisable and OnDestroy at deactivation and destruction.
#include <cstdint>
#include <memory>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/scene_fields.h"

namespace Engine {

class GameObject;
class Transform;
class World;
class Collider2D;
class RefRemap;

// A tag per component type; its address names the type in IsKind.
template <class T>
inline constexpr char kKindTag = 0;

// The per-frame stages a component type takes part in, as bits.
enum Stage : uint8_t { kFixedUpdateStage = 1, kUpdateStage = 2, kLateUpdateStage = 4, kAllStages = 7 };

class Component : public Object {
 public:
  Component() = default;
  // Components are copied only as templates are: see Clone.
  Component(const Component&) = delete;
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

  // No scene fields of its own (the enabled flag is copied by the world).
  static constexpr auto SceneFields = Fields();

  // Template copies: a new component of the same type holding this one's
  // scene fields, every other field at its default.
  virtual std::unique_ptr<Component> Clone() const = 0;
  // Points the scene fields' references into a copied hierarchy at the copies.
  virtual void RemapSceneFields(const RefRemap& /*remap*/) {}
  // The stages this type overrides; the world lists the component only there.
  virtual uint8_t Stages() const { return kAllStages; }
  // Whether this component is of the type tagged `kind` or derives from it,
  // for the types declared through ComponentBase or ComponentOf: lookups use
  // it instead of a dynamic_cast.
  virtual bool IsKind(const void* /*kind*/) const { return false; }

  GameObject* gameObject() const { return _gameObject; }
  Transform& transform() const;
  World& world() const;
  const std::string& Name() const;

  bool Enabled() const { return _enabled; }
  void SetEnabled(bool enabled);
  bool IsActiveAndEnabled() const;
  bool HasStarted() const { return _started; }
  // Order of creation within its world: earlier components have smaller serials.
  uint64_t Serial() const { return _serial; }

  RoutineHandle StartCoroutine(Routine routine);
  void StopCoroutine(const RoutineHandle& handle);
  void StopAllCoroutines();

 private:
  friend class GameObject;
  friend class World;
  friend class RoutineScheduler;

  // The engine's own systems (triggers, the interface) keep registries of the
  // components they serve; these join and leave them as the component is
  // enabled and disabled, around OnEnable and OnDisable.
  virtual void JoinSystems() {}
  virtual void LeaveSystems() {}

  GameObject* _gameObject = nullptr;
  uint64_t _serial = 0;
  uint32_t _ownedRoutines = 0;  // lets destruction skip the routine search
  uint8_t _stages = 0;
  bool _enabled = true;
  bool _awoken = false;
  bool _started = false;
  bool _onEnableCalled = false;  // pairs OnEnable with OnDisable
  bool _destroyRequested = false;
  bool _destroyed = false;  // OnDestroy has run
};

// The base of a component type that is never made itself (a collider, a
// graphic): gives it its place in IsKind.
template <class Self, class Base = Component>
class ComponentBase : public Base {
 public:
  using KindSelf = Self;
  bool IsKind(const void* kind) const override { return kind == &kKindTag<Self> || Base::IsKind(kind); }
};

// Casts a component to T: by IsKind for types that declare their kind, by
// dynamic_cast for the rest (interfaces, hand-written bases).
template <class T>
T* ComponentAs(Component* c) {
  if constexpr (requires { typename T::KindSelf; }) {
    if constexpr (std::is_same_v<typename T::KindSelf, T>)
      return c->IsKind(&kKindTag<T>) ? static_cast<T*>(c) : nullptr;
  }
  return dynamic_cast<T*>(c);
}

// Gives a component type its Clone and remap from its scene fields, and tells
// the world which stages it overrides (a stage override must be public).
template <class Derived, class Base = Component>
class ComponentOf : public ComponentBase<Derived, Base> {
 public:
  std::unique_ptr<Component> Clone() const override {
    static_assert(StartsWith(Derived::SceneFields, Base::SceneFields),
                  "A component's scene fields must begin with its base's: Fields(Base::SceneFields, ...).");
    auto copy = std::make_unique<Derived>();
    const Derived& self = static_cast<const Derived&>(*this);
    std::apply([&](auto... field) { ((copy.get()->*field = self.*field), ...); }, Derived::SceneFields);
    return copy;
  }

  void RemapSceneFields(const RefRemap& remap) override {
    Derived& self = static_cast<Derived&>(*this);
    std::apply([&](auto... field) { (RemapSceneField(self.*field, remap), ...); }, Derived::SceneFields);
  }

  uint8_t Stages() const override {
    using Plain = void (Component::*)();
    uint8_t stages = 0;
    if constexpr (!std::is_same_v<decltype(&Derived::FixedUpdate), Plain>) stages |= kFixedUpdateStage;
    if constexpr (!std::is_same_v<decltype(&Derived::Update), Plain>) stages |= kUpdateStage;
    if constexpr (!std::is_same_v<decltype(&Derived::LateUpdate), Plain>) stages |= kLateUpdateStage;
    return stages;
  }
};

}  // namespace Engine
