// The continue popup for a restored run: play on, a new game, or home.
#include "content/popups/popup_parts.h"
#include "content/popups/run_popups.h"
#include "game/screens/popups/continue.h"

namespace Content {

// The component goes on the frame's root while the visible parts go on its panel. Each of the
// three choices is a button stored in its own popup field.
Vesk::Controller* BuildContinueTemplate(Engine::World& w) {
  using namespace PopupParts;
  Frame frame = BuildFrame(w, "Continue", {860, 940});
  auto* popup = frame.Root->AddComponent<Scenes::Popups::Continue>();
  AddTransition(w, frame, *popup, Transition::Zoom);
  Engine::GameObject* panel = frame.Panel;

  Text(w, "Title", panel, "WELCOME BACK", 84, {0, 340}, {780, 120});
  Text(w, "Hint", panel, "Your last game is waiting", 46, {0, 220}, {780, 80}, kMuted);
  // Heights and offsets leave 30 units between buttons: this one ends at -55, the next spans -85
  // to -235, and home starts at -265.
  popup->PlayBtn = Button(w, "PlayBtn", panel, "CONTINUE", {0, 30}, {620, 170}, kGo);
  popup->ReplayBtn = Button(w, "ReplayBtn", panel, "NEW GAME", {0, -160}, {620, 150}, kPlain);
  popup->HomeBtn = Button(w, "HomeBtn", panel, "HOME", {0, -330}, {400, 130}, kPlain);
  return popup;
}

}  // namespace Content
