#pragma once
// The popups of a run as templates for the screen manager, each named as the
// popup it is: "OMC", "GameOver", "Pause", "Continue", "Congratulation". The
// objects the runner clicks are named after the popup's fields ("WatchBtn",
// "ReplayBtn", ...).
#include <vector>

#include "engine/core/object.h"

namespace Engine {
class World;
}
namespace Vesk {
class Controller;
}

namespace Content {

Vesk::Controller* BuildOMCTemplate(Engine::World& world);
Vesk::Controller* BuildGameOverTemplate(Engine::World& world);
Vesk::Controller* BuildPauseTemplate(Engine::World& world);
Vesk::Controller* BuildContinueTemplate(Engine::World& world);
Vesk::Controller* BuildCongratulationTemplate(Engine::World& world);

// All five.
std::vector<Engine::Ref<Vesk::Controller>> RunPopupTemplates(Engine::World& world);

}  // namespace Content
