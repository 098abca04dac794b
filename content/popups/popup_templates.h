#pragma once
// Every popup as a template for the screen manager, each named as the popup
// it is. The run's: "OMC", "GameOver", "Pause", "Continue", "Congratulation";
// the menu's: "Theme" (the shop), "Messagebox" (the quit confirmation) and
// "Rating". The objects the runner clicks are named after the popups' fields
// ("WatchBtn", "ReplayBtn", ...). Each builder is in its popup's file here.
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
Vesk::Controller* BuildThemeTemplate(Engine::World& world);
Vesk::Controller* BuildMessageboxTemplate(Engine::World& world);
Vesk::Controller* BuildRatingTemplate(Engine::World& world);

// All of them, for the screen manager of the first scene.
std::vector<Engine::Ref<Vesk::Controller>> BuildPopupTemplates(Engine::World& world);

}  // namespace Content
