#pragma once
// Plays the click sound on every click of the button on its object. Put it on
// after the button, so that the button stays the one that shows being pressed.
#include "engine/core/component.h"
#include "engine/ui/button.h"

namespace UI {

class XButton : public Engine::ComponentOf<XButton>, public Engine::PointerClickHandler {
 public:
  void OnPointerClick() override;
};

}  // namespace UI
