#pragma once
// Hit test of a screen point against the interface, and the click rules:
// the handler under the press must be the handler under the release.
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"

namespace Engine {

class World;
class Graphic;
class Component;
class GameObject;

class UiDispatcher {
 public:
  explicit UiDispatcher(World& world) : _world(world) {}
  // Every graphic under the point, topmost first.
  std::vector<Graphic*> RaycastAll(Vector2 screenPoint) const;
  // Graphics drawn, in drawing order (bottom first), for renderers and tests.
  std::vector<Graphic*> DrawOrder() const;
  void Dispatch();
  bool IsInteractable(const GameObject& object) const;
  // The click handler the pointer went down on, while it is held.
  Component* PressedHandler() const { return _pressed.Get(); }

 private:
  Component* ClickHandlerFor(Graphic* topHit) const;
  World& _world;
  Ref<Component> _pressed;
};

}  // namespace Engine
