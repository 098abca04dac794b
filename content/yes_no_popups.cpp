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

struct YesNo {
  Engine::Button* Yes = nullptr;
  Engine::Button* No = nullptr;
};

// The question in two lines over a "yes" and a "no" button.
YesNo BuildCard(World& w, const PopupFrame& frame, const std::string& popup, const char* first, const char* second,
                const char* yes, const char* no) {
  TextAt(w, "Question", frame.Card, {{780, 110}, {0, 170}}, first, 64, Palette::Ink);
  TextAt(w, "Detail", frame.Card, {{780, 90}, {0, 60}}, second, 44, Palette::Grey);
  YesNo buttons;
  buttons.No = ButtonAt(w, popup + "NoBtn", frame.Card, {{340, 150}, {-190, -160}}, TextButton(Palette::Grey, no, 60));
  buttons.Yes =
      ButtonAt(w, popup + "YesBtn", frame.Card, {{340, 150}, {190, -160}}, TextButton(Palette::Green, yes, 60));
  return buttons;
}
}  // namespace

Vesk::Controller* BuildMessageboxPopup(World& w) {
  PopupFrame frame = MakePopupFrame(w, C::Scenes::Messagebox, kCard);
  auto* box = AddPopupController<Scenes::Popups::Messagebox>(frame);
  YesNo buttons =
      BuildCard(w, frame, C::Scenes::Messagebox, "Quit Upshot?", "Your best score stays saved.", "YES", "NO");
  box->YesBtn = buttons.Yes;
  box->NoBtn = buttons.No;
  return box;
}

Vesk::Controller* BuildRatingPopup(World& w) {
  PopupFrame frame = MakePopupFrame(w, C::Scenes::Rating, kCard);
  auto* rating = AddPopupController<Scenes::Popups::Rating>(frame);
  YesNo buttons =
      BuildCard(w, frame, C::Scenes::Rating, "Enjoying Upshot?", "Tell others in the store.", "RATE", "LATER");
  rating->YesBtn = buttons.Yes;
  rating->NoBtn = buttons.No;
  return rating;
}

}  // namespace Content
