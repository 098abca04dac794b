/*
 * Builds the two yes/no popups from one shared template. Each public function supplies its
 * controller type, popup name and texts; the template makes the frame, attaches the controller,
 * adds the texts and buttons, and returns the controller with both buttons wired.
 */
#include "content/yes_no_popups.h"

#include <string>

#include "content/popup_frame.h"
#include "content/ui_parts.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "game/screens/popups/messagebox.h"
#include "game/screens/popups/rating.h"
#include "game/services/c.h"

namespace Content {
namespace {
using Engine::World;

constexpr Engine::Vector2 kCard{880, 620};

// The question in two lines over a "yes" and a "no" button.
template <class Popup>
Vesk::Controller* BuildYesNoPopup(World& w, const std::string& name, const char* question, const char* detail,
                                  const char* yes, const char* no) {
  // Popup must have NoBtn and YesBtn members that accept what ButtonAt returns. The frame comes
  // first because the controller, texts and buttons all attach to it.
  PopupFrame frame = MakePopupFrame(w, name, kCard);
  auto* popup = AddPopupController<Popup>(frame);
  TextAt(w, "Question", frame.Panel, {{780, 110}, {0, 170}}, question, 64);
  TextAt(w, "Detail", frame.Panel, {{780, 90}, {0, 60}}, detail, 44, Palette::Muted);
  // The buttons' x offsets, -190 and 190, are 380 apart; at 340 wide each, they keep a gap of 40.
  popup->NoBtn = ButtonAt(w, name + "NoBtn", frame.Panel, {{340, 150}, {-190, -160}}, TextButton(Palette::Plain, no));
  popup->YesBtn = ButtonAt(w, name + "YesBtn", frame.Panel, {{340, 150}, {190, -160}}, TextButton(Palette::Go, yes));
  return popup;
}
}  // namespace

Vesk::Controller* BuildMessageboxPopup(World& w) {
  return BuildYesNoPopup<Scenes::Popups::Messagebox>(w, C::Scenes::Messagebox, "Quit Upshot?",
                                                     "Your best score stays saved.", "YES", "NO");
}

Vesk::Controller* BuildRatingPopup(World& w) {
  return BuildYesNoPopup<Scenes::Popups::Rating>(w, C::Scenes::Rating, "Enjoying Upshot?", "Tell others in the store.",
                                                 "RATE", "LATER");
}

}  // namespace Content
