#pragma once
// A popup's transition: Show brings it in and Hide takes it out, each calling
// back when done. This base has no animation and calls back at once.
#include <functional>

#include "engine/core/component.h"

namespace Vesk {

using Action = std::function<void()>;

class SceneAnimation : public Engine::ComponentOf<SceneAnimation> {
 public:
  virtual void Show(Action callback) {
    if (callback) callback();
  }
  virtual void Hide(Action callback) {
    if (callback) callback();
  }
};

}  // namespace Vesk
