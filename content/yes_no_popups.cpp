/*
 * Builds two popup templates that differ only in controller type, name and wording. Both public
 * builders go through one function template, which makes the frame, puts the controller on its
 * root, fills the card and returns the controller.
 */
#include "content/yes_no_popups.h"

#include <string>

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
  PopupFrame frame = MakePopupFrame(w, name, kCard);
  // Popup must have SceneAnimation, which is set here from the frame's zoom, and the NoBtn and
  // YesBtn members filled below.
  auto* popup = AddPopupController<Popup>(frame);
  TextAt(w, "Question", frame.Card, {{780, 110}, {0, 170}}, question, 64, Palette::Ink);
  TextAt(w, "Detail", frame.Card, {{780, 90}, {0, 60}}, detail, 44, Palette::Grey);
  // The two positions are 380 apart and each button is 340 wide, which leaves a gap of 40.
  // Widening a button by more than that makes them overlap.
  popup->NoBtn = ButtonAt(w, name + "NoBtn", frame.Card, {{340, 150}, {-190, -160}}, TextButton(Palette::Grey, no, 60));
  popup->YesBtn =
      ButtonAt(w, name + "YesBtn", frame.Card, {{340, 150}, {190, -160}}, TextButton(Palette::Green, yes, 60));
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
