// The milestone popup: the number on a tile of its colour, and continue.
#include "content/popups/popup_parts.h"
#include "content/popups/run_popups.h"
#include "game/screens/popups/congratulation.h"

namespace Content {

// Builds the popup on the shared frame. The tile and its text are stored on the popup so it can
// show the number reached; the "2048" set here is only the initial text.
Vesk::Controller* BuildCongratulationTemplate(Engine::World& w) {
  using namespace PopupParts;
  Frame frame = BuildFrame(w, "Congratulation", {860, 1040});
  auto* popup = frame.Root->AddComponent<Scenes::Popups::Congratulation>();
  AddTransition(w, frame, *popup, Transition::Zoom);
  Engine::GameObject* panel = frame.Panel;

  Text(w, "Title", panel, "CONGRATULATIONS!", 76, {0, 390}, {800, 120});
  Text(w, "Hint", panel, "You made", 46, {0, 280}, {600, 80}, kMuted);
  auto* tile = Picture(w, "NumberImage", panel, "tile/rounded", {0, 60}, {320, 320});
  tile->RaycastTarget = false;
  popup->NumberImage = tile;
  popup->NumberText = Text(w, "NumberText", tile->gameObject(), "2048", 96, {0, 0}, {300, 200});
  // The tile's lower edge is at 60 - 160 = -100 and this line's top at -170 + 35 = -135, which
  // leaves 35 units between them.
  Text(w, "Faster", panel, "The board now sinks a little faster", 40, {0, -170}, {800, 70}, kMuted);
  popup->ContinueBtn = Button(w, "ContinueBtn", panel, "CONTINUE", {0, -330}, {620, 170}, kGo);
  return popup;
}

}  // namespace Content
