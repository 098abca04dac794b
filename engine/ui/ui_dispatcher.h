#pragma once
// Hit test of a screen point against the interface, and the click rules:
// the handler under the press must be the handler under the release. It
// keeps the live canvases (enabled, on active objects) and walks only their
// trees, never the whole scene.
#include <vector>

#include "engine/core/component_list.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace Engine {

class World;
class Graphic;
class Canvas;
class Component;
class GameObject;

class UiDispatcher {
 public:
  explicit UiDispatcher(World& world) : _world(world) {}
  // Every graphic under the point, topmost first.
  std::vector<Graphic*> RaycastAll(Vector2 screenPoint) const;
  // The same into `results` (cleared first), which keeps its storage.
  void RaycastAll(Vector2 screenPoint, std::vector<Graphic*>& results) const;
  // Graphics drawn, in drawing order (bottom first), for renderers and tests.
  std::vector<Graphic*> DrawOrder() const;
  void DrawOrder(std::vector<Graphic*>& out) const;
  void Dispatch();
  // No disabling group above says otherwise.
  bool IsInteractable(const GameObject& object) const;

  // Called as canvases are enabled and disabled.
  void Join(Canvas& canvas);
  void Leave(Canvas& canvas);

 private:
  Component* ClickHandlerFor(Graphic* topHit) const;
  World& _world;
  Ref<Component> _pressed;
  mutable ComponentList _canvases;
  mutable std::vector<Canvas*> _roots;  // reused by every walk
  mutable std::vector<Graphic*> _drawn, _hits;
};

}  // namespace Engine
