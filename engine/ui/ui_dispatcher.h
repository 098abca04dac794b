#pragma once
// Hit test of a screen point against the interface, and the click rules:
// the handler under the press must be the handler under the release, and
// every click handler on that handler's object hears the click. The
// frame's pointer events are handled one by one in the order they happened,
// each pointer with its own press. It keeps the live canvases (enabled, on
// active objects) and walks only their trees, never the whole scene.
#include <utility>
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
  // The canvases with no live canvas above them, in drawing order: by
  // sorting order, then creation.
  void RootCanvases(std::vector<Canvas*>& out) const;
  void Dispatch();
  // No disabling group above says otherwise.
  bool IsInteractable(const GameObject& object) const;
  // The click handler the first pointer still down went down on (for a button's pressed look).
  Component* PressedHandler() const { return _pressed.empty() ? nullptr : _pressed.front().second.Get(); }

  // Called as canvases are enabled and disabled.
  void Join(Canvas& canvas);
  void Leave(Canvas& canvas);

 private:
  Component* ClickHandlerFor(Graphic* topHit) const;
  World& _world;
  void PointerDown(int pointerId, Vector2 at);
  void PointerUp(int pointerId, Vector2 at);
  // The click handler each pointer that is down went down on.
  std::vector<std::pair<int, Ref<Component>>> _pressed;
  mutable ComponentList _canvases;
  mutable std::vector<Canvas*> _roots;  // reused by every walk
  mutable std::vector<Graphic*> _drawn, _hits;
};

}  // namespace Engine
