#pragma once
// A 2D body; which pairs of bodies report trigger contacts follows the body
// types, as in the engine it mirrors.
#include "engine/core/component.h"

namespace Engine {

enum class BodyType { Dynamic, Kinematic, Static };

class Rigidbody2D : public ComponentOf<Rigidbody2D> {
 public:
  BodyType Type = BodyType::Kinematic;
  bool UseFullKinematicContacts = false;
  static constexpr auto SceneFields = Fields(&Rigidbody2D::Type, &Rigidbody2D::UseFullKinematicContacts);
};

}  // namespace Engine
