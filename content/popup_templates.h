#pragma once
// Every popup template the screen and popup manager of the first scene holds,
// each named as its popup.
#include <vector>

#include "engine/core/object.h"

namespace Engine {
class World;
}
namespace Vesk {
class Controller;
}

namespace Content {

std::vector<Engine::Ref<Vesk::Controller>> BuildPopupTemplates(Engine::World& world);

}  // namespace Content
