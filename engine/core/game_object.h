#pragma once
// A scene object: a name, an active flag, a placement in the hierarchy and
// the components attached to it. The world owns it; hold a Ref, not a pointer,
// across frames.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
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
  // Order of creation within its world.
  uint64_t Serial() const { return _serial; }

  bool ActiveSelf() const { return _activeSelf; }
  // Kept up to date on every activation and reparenting, so it costs nothing.
  bool ActiveInHierarchy() const { return _activeInHierarchy; }
  void SetActive(bool active);
  bool IsTemplate() const { return _inTemplate; }
  bool IsDestroyRequested() const { return _destroyRequested; }
  // Its destruction is under way: its OnDisable and OnDestroy are running.
  bool IsBeingDestroyed() const { return _dying; }

  GameObject* Parent() const { return _parent; }
  GameObject* Root();
  const std::vector<GameObject*>& Children() const { return _children; }
  // worldPositionStays keeps the world pose (the engine's default for
  // reparenting); false keeps the local values.
  void SetParent(GameObject* parent, bool worldPositionStays = true);
  GameObject* FindChild(const std::string& name) const;  // direct children
  // Moves this object after its siblings: interface elements are drawn in
  // the order of the hierarchy, so it is drawn over them and hit first.
  void SetAsLastSibling();

  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    Attach(std::move(c));
    return raw;
  }
  // Lookups see a component until it is really destroyed, not merely asked
  // to be, as the engine it mirrors does.
  template <class T>
  T* GetComponent() const {
    for (auto& c : _components)
      if (T* t = ComponentAs<T>(c.get()); t && !c->_destroyed) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : _components)
      if (T* t = ComponentAs<T>(c.get()); t && !c->_destroyed) out.push_back(t);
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
  // Recomputes the cached hierarchy flags of this subtree from its parent.
  void RefreshHierarchy();

  World& _world;
  std::string _name;
  uint64_t _serial = 0;
  size_t _index = 0;  // place in the world's object list
  bool _activeSelf = true;
  bool _activeInHierarchy = true;
  bool _inTemplate = false;
  bool _destroyRequested = false;
  bool _dying = false;       // its destruction is under way
  bool _pruneDying = false;  // some of its children are being destroyed
  bool _deferred = false;    // waiting for the end of a scene build
  int _scene = 0;
  Transform _transform{*this};
  GameObject* _parent = nullptr;
  std::vector<GameObject*> _children;
  std::vector<std::unique_ptr<Component>> _components;
};

}  // namespace Engine
