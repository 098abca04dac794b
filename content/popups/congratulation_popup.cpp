// The milestone popup: the number on a tile of its colour, and continue.
#include "content/popup_frame.h"
#include "content/popups/run_popups.h"
#include "content/ui_parts.h"
#include "engine/ui/graphic.h"
#include "game/screens/popups/congratulation.h"

namespace Content {

Vesk::Controller* BuildCongratulationTemplate(Engine::World& w) {
  PopupFrame frame = MakePopupFrame(w, "Congratulation", {860, 1040});
  auto* popup = AddPopupController<Scenes::Popups::Congratulation>(frame);
  Engine::GameObject* panel = frame.Panel;

  TextAt(w, "Title", panel, {{800, 120}, {0, 390}}, "CONGRATULATIONS!", 76);
  TextAt(w, "Hint", panel, {{600, 80}, {0, 280}}, "You made", 46, Palette::Muted);
  auto* tile = ImageAt(w, "NumberImage", panel, {{320, 320}, {0, 60}}, "tile/rounded");
  tile->RaycastTarget = false;
  popup->NumberImage = tile;
  popup->NumberText = TextAt(w, "NumberText", tile->gameObject(), {{300, 200}}, "2048", 96);
  TextAt(w, "Faster", panel, {{800, 70}, {0, -170}}, "The board now sinks a little faster", 40, Palette::Muted);
  popup->ContinueBtn = ButtonAt(w, "ContinueBtn", panel, {{620, 170}, {0, -330}}, TextButton(Palette::Go, "CONTINUE"));
  return popup;
}

}  // namespace Content
