// The one-more-chance popup: the countdown bar, the accept button with its
// price badge, and the decline button.
#include "content/popups/popup_parts.h"
#include "content/popups/run_popups.h"
#include "game/screens/popups/omc.h"

namespace Content {

// The returned controller sits on the template's root, and its widget fields point at objects
// created below, so a renamed or removed object has to keep its field assigned.
Vesk::Controller* BuildOMCTemplate(Engine::World& w) {
  using namespace PopupParts;
  Frame frame = BuildFrame(w, "OMC", {900, 1100});
  auto* omc = frame.Root->AddComponent<Scenes::Popups::OMC>();
  AddTransition(w, frame, *omc, Transition::Zoom);
  Engine::GameObject* panel = frame.Panel;

  Text(w, "Title", panel, "ONE MORE CHANCE", 80, {0, 420}, {820, 120});
  Text(w, "Hint", panel, "Clear the lowest rows and play on", 44, {0, 300}, {820, 80}, kMuted);

  Picture(w, "CountdownTrack", panel, "bar", {0, 170}, {700, 44}, {0, 0, 0, 0.35f});
  // Same centre and size as the track, so a partial fill leaves the rest of the track visible.
  auto* bar = Picture(w, "CounteProgress", panel, "bar", {0, 170}, {700, 44}, kGold);
  bar->Type = Engine::ImageType::Filled;
  bar->Fill = Engine::FillMethod::Horizontal;
  bar->FillOrigin = 0;
  omc->CounteProgress = bar;

  omc->WatchBtn = Button(w, "WatchBtn", panel, "PLAY ON", {0, -40}, {640, 200}, kGo);
  // Placed from the button's centre, so it moves with the button. Its right edge is at 250 + 95 =
  // 345, 25 past the button's own edge at 320.
  Engine::GameObject* cost = Rect(w, "Cost", omc->WatchBtn->gameObject(), {250, 70}, {190, 90});
  cost->AddComponent<Engine::Image>()->Sprite = "button_round";
  cost->GetComponent<Engine::Image>()->Tint = kPanel;
  Picture(w, "Ruby", cost, "ruby", {-45, 0}, {70, 70})->RaycastTarget = false;
  omc->CostText = Text(w, "CostText", cost, "5", 52, {40, 0}, {80, 80}, kGold);
  // Handed over apart from the text, so backing, gem and price can be handled as one object.
  omc->Cost = cost;

  omc->CloseBtn = Button(w, "CloseBtn", panel, "NO THANKS", {0, -330}, {480, 140}, kPlain);
  return omc;
}

}  // namespace Content
