// The milestone popup: the number on its tile as the board shows it, and continue.
#include "content/popup_frame.h"
#include "content/popups/popup_templates.h"
#include "content/ui_parts.h"
#include "engine/ui/graphic.h"
#include "game/screens/popups/congratulation.h"

namespace Content {
namespace {
constexpr float kTileSide = 320;
}  // namespace

Vesk::Controller* BuildCongratulationTemplate(Engine::World& w) {
  PopupFrame frame = MakePopupFrame(w, "Congratulation", {860, 1040});
  auto* popup = AddPopupController<Scenes::Popups::Congratulation>(frame);
  Engine::GameObject* panel = frame.Panel;

  TextAt(w, "Title", panel, {{800, 120}, {0, 390}}, "CONGRATULATIONS!", 76);
  TextAt(w, "Hint", panel, {{600, 80}, {0, 280}}, "You made", 46, Palette::Muted);
  // The tile as the board draws it: its theme's shape and tint, its rings
  // and its digits inside them; the popup sets all three when it opens.
  auto* tile = ImageAt(w, "NumberImage", panel, {{kTileSide, kTileSide}, {0, 60}}, "tile/rounded");
  tile->RaycastTarget = false;
  popup->NumberImage = tile;
  auto* rings = ImageAt(w, "NumberRings", tile->gameObject(), {{kTileSide, kTileSide}}, "");
  rings->RaycastTarget = false;
  popup->NumberRings = rings;
  popup->NumberText = TextAt(w, "NumberText", tile->gameObject(), {{kTileSide, 200}}, "2048", 96);
  TextAt(w, "Faster", panel, {{800, 70}, {0, -170}}, "The board now sinks a little faster", 40, Palette::Muted);
  popup->ContinueBtn = ButtonAt(w, "ContinueBtn", panel, {{620, 170}, {0, -330}}, TextButton(Palette::Go, "CONTINUE"));
  return popup;
}

}  // namespace Content
