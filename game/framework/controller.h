#pragma once
// The base of every screen and popup. The screen and popup manager calls the
// hooks as it opens, shows, hides and closes them; the base does nothing.
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "game/framework/data.h"

namespace Vesk {

class SceneAnimation;

class Controller : public Engine::Component {
 public:
  // Scene data: the popup's transition, or empty to open and close at once.
  Engine::Ref<Vesk::SceneAnimation> SceneAnimation;
  static constexpr auto SceneFields = Engine::Fields(&Controller::SceneAnimation);

  // A screen's name as the manager reports it; popups keep the empty name.
  virtual std::string SceneName() const { return {}; }
  // Just activated.
  virtual void OnActived(DataPtr /*data*/) {}
  // Just deactivated.
  virtual void OnDeactived() {}
  // Fully shown, after the show transition.
  virtual void OnShown(DataPtr /*data*/) {}
  // About to be deactivated, after the hide transition.
  virtual void OnHidden() {}
  // The back key (Escape, a phone's back) while this is the top popup, or the
  // screen with no popup over it: a popup's "no" or close, a screen's way out.
  virtual void OnBack() {}
};

}  // namespace Vesk
