#include "engine/core/game_object.h"

#include <algorithm>

#include "engine/core/world.h"

namespace Engine {

GameObject::GameObject(World& world, std::string name) : _world(world), _name(std::move(name)) {}

GameObject::~GameObject() = default;

bool GameObject::ActiveInHierarchy() const {
  for (const GameObject* o = this; o; o = o->_parent)
    if (!o->_activeSelf) return false;
  return true;
}

GameObject* GameObject::Root() {
  GameObject* o = this;
  while (o->_parent) o = o->_parent;
  return o;
}

bool GameObject::IsTemplate() const {
  const GameObject* o = this;
  while (o->_parent) o = o->_parent;
  return o->_scene == World::kTemplateScene;
}

bool GameObject::IsLive() const {
  if (_liveVersion == _world._hierarchyVersion) return _live;
  _live = !IsTemplate() && ActiveInHierarchy();
  _liveVersion = _world._hierarchyVersion;
  return _live;
}

void GameObject::SetActive(bool active) {
  if (_activeSelf == active) return;
  bool before = ActiveInHierarchy();
  _activeSelf = active;
  _world.HierarchyChanged();
  bool after = ActiveInHierarchy();
  if (before == after || IsTemplate()) return;
  if (after)
    _world.ActivateTree(*this);
  else
    _world.DeactivateTree(*this);
}

void GameObject::DetachFromParent() {
  if (!_parent) return;
  auto& siblings = _parent->_children;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  _parent = nullptr;
  _world.HierarchyChanged();
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
  if (parent == _parent) return;
  for (GameObject* p = parent; p; p = p->_parent)
    if (p == this) return;  // would make a cycle
  bool wasActive = ActiveInHierarchy();
  Vector3 worldPos = _transform.Position();
  Vector3 worldScale = _transform.LossyScale();
  int scene = Root()->_scene;
  DetachFromParent();
  _scene = scene;  // a node taken out to the top stays in its scene
  if (parent) {
    _parent = parent;
    parent->_children.push_back(this);
  }
  _world.HierarchyChanged();
  if (worldPositionStays) {
    _transform.SetPosition(worldPos);
    Vector3 parentScale = parent ? parent->transform().LossyScale() : Vector3{1, 1, 1};
    auto div = [](float a, float b) { return b == 0 ? 0 : a / b; };
    _transform.SetLocalScale(
        {div(worldScale.x, parentScale.x), div(worldScale.y, parentScale.y), div(worldScale.z, parentScale.z)});
  }
  bool isActive = ActiveInHierarchy();
  if (wasActive == isActive || IsTemplate()) return;
  if (isActive)
    _world.ActivateTree(*this);
  else
    _world.DeactivateTree(*this);
}

GameObject* GameObject::FindChild(const std::string& name) const {
  for (GameObject* c : _children)
    if (c->_name == name) return c;
  return nullptr;
}

void GameObject::Attach(std::unique_ptr<Component> component) {
  Component& c = *component;
  c._gameObject = this;
  _components.push_back(std::move(component));
  _world.OnAttached(c);
}

}  // namespace Engine
