/*
 * Keeps the object tree consistent and tells the world when part of it goes live or stops being
 * live. Each object caches whether it is active in the hierarchy and whether it is in a template;
 * SetActive and SetParent change the tree, refresh those caches from the parent down, then call
 * the world only if the outcome flipped. Attach hands a new component to its object and reports it
 * to the world.
 */
#include "engine/core/game_object.h"

#include <algorithm>

#include "engine/core/world.h"

namespace Engine {

GameObject::GameObject(World& world, std::string name)
    : _world(world), _name(std::move(name)), _serial(world.NextSerial()) {}

GameObject::~GameObject() = default;

GameObject* GameObject::Root() {
  GameObject* o = this;
  while (o->_parent) o = o->_parent;
  return o;
}

void GameObject::RefreshHierarchy() {
  bool active = _activeSelf && (!_parent || _parent->_activeInHierarchy);
  bool inTemplate = _parent ? _parent->_inTemplate : _scene == World::kTemplateScene;
  // The parent's cached flags must already be right, as children derive theirs from them.
  if (active == _activeInHierarchy && inTemplate == _inTemplate) return;  // nor does anything below change
  _activeInHierarchy = active;
  _inTemplate = inTemplate;
  for (GameObject* c : _children) c->RefreshHierarchy();
}

void GameObject::SetActive(bool active) {
  if (_activeSelf == active) return;
  bool before = _activeInHierarchy;
  _activeSelf = active;
  RefreshHierarchy();
  // Activating a child of an inactive parent changes only its own flag, so the world hears
  // nothing.
  if (before == _activeInHierarchy || _inTemplate) return;
  if (_activeInHierarchy)
    _world.ActivateTree(*this);
  else
    _world.DeactivateTree(*this);
}

void GameObject::DetachFromParent() {
  if (!_parent) return;
  auto& siblings = _parent->_children;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  _parent = nullptr;
}

void GameObject::SetAsLastSibling() {
  if (!_parent) return;
  std::vector<GameObject*>& siblings = _parent->_children;
  auto it = std::find(siblings.begin(), siblings.end(), this);
  // Siblings A, B, C with A moved become B, C, A; the others keep their order.
  if (it != siblings.end()) std::rotate(it, it + 1, siblings.end());
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
  if (parent == _parent) return;
  for (GameObject* p = parent; p; p = p->_parent)
    if (p == this) return;  // would make a cycle
  bool wasLive = _activeInHierarchy && !_inTemplate;
  Vector3 worldPos = _transform.Position();
  Vector3 worldScale = _transform.LossyScale();
  // Read before detaching: only a root's scene number counts, and a child's own may be stale.
  int scene = Root()->_scene;
  DetachFromParent();
  _scene = scene;  // a node taken out to the top stays in its scene
  if (parent) {
    _parent = parent;
    parent->_children.push_back(this);
  }
  _transform.ParentChanged();
  if (worldPositionStays) {
    _transform.SetPosition(worldPos);
    Vector3 parentScale = parent ? parent->transform().LossyScale() : Vector3{1, 1, 1};
    // World scale 6 under parent scale 2 gives local 3; a zero parent axis gives 0 instead of
    // dividing.
    auto div = [](float a, float b) { return b == 0 ? 0 : a / b; };
    _transform.SetLocalScale(
        {div(worldScale.x, parentScale.x), div(worldScale.y, parentScale.y), div(worldScale.z, parentScale.z)});
  }
  RefreshHierarchy();
  bool isLive = _activeInHierarchy && !_inTemplate;
  if (wasLive == isLive) return;
  // Moving into a template takes an object out of play, like deactivating it.
  if (isLive)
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
  // Owner and serial are set before OnAttached, since component lists sort by both.
  c._gameObject = this;
  c._serial = _world.NextSerial();
  c._stages = c.Stages();
  _components.push_back(std::move(component));
  _world.OnAttached(c);
}

}  // namespace Engine
