#pragma once
// A scene object: a name, an active flag, a placement in the hierarchy and
// the components attached to it. The world owns it; hold a Ref, not a pointer,
// across frames.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/component_cast.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"

namespace Engine {

class World;

class GameObject final : public Object {
 public:
  GameObject(World& world, std::string name);
  ~GameObject() override;
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  const std::string& Name() const { return _name; }
  void SetName(std::string name) { _name = std::move(name); }
  World& GetWorld() const { return _world; }
  Transform& transform() { return _transform; }
  const Transform& transform() const { return _transform; }

  bool ActiveSelf() const { return _activeSelf; }
  bool ActiveInHierarchy() const;
  void SetActive(bool active);
  bool IsTemplate() const;
  // Active in the hierarchy and not part of a template: what the world's
  // frame passes and searches ask of every object. Remembered until the
  // world's hierarchy changes.
  bool IsLive() const;
  bool IsDestroyRequested() const { return _destroyRequested; }

  GameObject* Parent() const { return _parent; }
  GameObject* Root();
  const std::vector<GameObject*>& Children() const { return _children; }
  // worldPositionStays keeps the world pose (the engine's default for
  // reparenting); false keeps the local values.
  void SetParent(GameObject* parent, bool worldPositionStays = true);
  GameObject* FindChild(const std::string& name) const;  // direct children

  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    Attach(std::move(c));
    return raw;
  }
  template <class T>
  T* GetComponent() const {
    for (auto& c : _components)
      if (auto* t = ComponentCast<T>(c.get()); t && !c->_destroyRequested) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : _components)
      if (auto* t = ComponentCast<T>(c.get()); t && !c->_destroyRequested) out.push_back(t);
    return out;
  }
  template <class T>
  T* GetComponentInParent() {
    for (GameObject* o = this; o; o = o->_parent)
      if (T* t = o->GetComponent<T>()) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }

 private:
  friend class World;
  void Attach(std::unique_ptr<Component> component);
  void DetachFromParent();

  World& _world;
  std::string _name;
  bool _activeSelf = true;
  bool _destroyRequested = false;
  int _scene = 0;
  Transform _transform{*this};
  GameObject* _parent = nullptr;
  std::vector<GameObject*> _children;
  std::vector<std::unique_ptr<Component>> _components;
  mutable uint64_t _liveVersion = 0;  // the world's hierarchy version _live was worked out at
  mutable bool _live = false;
};

}  // namespace Engine
