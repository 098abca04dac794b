#pragma once
// Stacks the interface elements under its object from the top down, in their
// order, with a gap between them: the theme shop's entries. Children that are
// inactive or about to be destroyed take no room.
#include "engine/core/component.h"
#include "engine/core/scene_fields.h"

namespace UI {

class VerticalLayout : public Engine::ComponentOf<VerticalLayout> {
 public:
  // Scene data, in reference pixels.
  float PaddingTop = 0;
  float Spacing = 0;
  static constexpr auto SceneFields = Engine::Fields(&VerticalLayout::PaddingTop, &VerticalLayout::Spacing);

  // Places the children now; also done every frame before drawing.
  void Arrange();
  void LateUpdate() override { Arrange(); }
};

}  // namespace UI
