#pragma once
// Turns the primary pointer into press, move and release events in world
// coordinates, and tells whether the pointer is over the interface.
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/math.h"

namespace Gameplay {

class InputController : public Engine::ComponentOf<InputController> {
 public:
  Engine::Event<Engine::Vector3> OnTouchBegan;
  Engine::Event<Engine::Vector3> OnTouchMoved;
  Engine::Event<Engine::Vector3> OnTouchEnded;

  void SetEnable(bool active) { _enable = active; }
  bool IsEnabled() const { return _enable; }
  bool IsOnUI() const;
  void Update() override;

 private:
  Engine::Vector3 pointerWorldPoint() const;
  void touchBegan(Engine::Vector3 p) { OnTouchBegan.Invoke(p); }
  void touchMoved(Engine::Vector3 p) { OnTouchMoved.Invoke(p); }
  void touchEnded(Engine::Vector3 p) { OnTouchEnded.Invoke(p); }

  Engine::Vector3 _lastPosition{0, 0, 0};
  bool _enable = true;
};

}  // namespace Gameplay
