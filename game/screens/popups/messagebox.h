#pragma once
// A yes/no confirmation. The question and the labels are in its template; the
// opener says what "yes" and "no" do, and those actions close the box.
#include "engine/core/component.h"
#include "game/screens/popups/yes_no_popup.h"

namespace Scenes::Popups {

class Messagebox : public Engine::ComponentOf<Messagebox, YesNoPopup> {};

}  // namespace Scenes::Popups
