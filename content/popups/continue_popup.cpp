// The continue popup for a restored run: play on, a new game, or home.
#include "content/popup_frame.h"
#include "content/popups/run_popups.h"
#include "content/ui_parts.h"
#include "game/screens/popups/continue.h"

namespace Content {

// Builds the popup offering a restored run, storing its three buttons in the controller. The frame
// comes first, since the controller goes on its root. Buttons are placed by their centres: the
// 170-high top one ends at -55 and the 150-high next one starts at -85, leaving 30 between.
Vesk::Controller* BuildContinueTemplate(Engine::World& w) {
  PopupFrame frame = MakePopupFrame(w, "Continue", {860, 940});
  auto* popup = AddPopupController<Scenes::Popups::Continue>(frame);
  Engine::GameObject* panel = frame.Panel;

  TextAt(w, "Title", panel, {{780, 120}, {0, 340}}, "WELCOME BACK", 84);
  TextAt(w, "Hint", panel, {{780, 80}, {0, 220}}, "Your last game is waiting", 46, Palette::Muted);
  popup->PlayBtn = ButtonAt(w, "PlayBtn", panel, {{620, 170}, {0, 30}}, TextButton(Palette::Go, "CONTINUE"));
  popup->ReplayBtn = ButtonAt(w, "ReplayBtn", panel, {{620, 150}, {0, -160}}, TextButton(Palette::Other, "NEW GAME"));
  popup->HomeBtn = ButtonAt(w, "HomeBtn", panel, {{400, 130}, {0, -330}}, TextButton(Palette::Plain, "HOME"));
  return popup;
}

}  // namespace Content
