// The one-more-chance popup: the countdown bar, the accept button with what
// accepting takes (a video, or the price in rubies), and the decline button.
#include "content/popup_frame.h"
#include "content/popups/run_popups.h"
#include "content/ui_parts.h"
#include "engine/ui/graphic.h"
#include "game/screens/popups/omc.h"

namespace Content {
namespace {
using Engine::GameObject;
using Engine::World;

// Both badges sit on the accept button's corner, the same size and shape.
constexpr Place kBadge{{190, 90}, {250, 70}};

GameObject* Badge(World& w, const std::string& name, GameObject* button) {
  Engine::Image* back = ImageAt(w, name, button, kBadge, "button_round", Palette::Panel);
  back->RaycastTarget = false;
  return back->gameObject();
}

// The video mark lies under the price badge: whenever the popup hides the
// price (a video is ready, so accepting plays it) the mark is what shows.
void BuildAcceptBadges(World& w, Scenes::Popups::OMC& omc) {
  GameObject* button = omc.WatchBtn->gameObject();
  GameObject* video = Badge(w, "VideoMark", button);
  ImageAt(w, "Icon", video, {{72, 72}}, "icon/video", Palette::Gold)->RaycastTarget = false;

  GameObject* cost = Badge(w, "Cost", button);
  ImageAt(w, "Ruby", cost, {{70, 70}, {-45, 0}}, "ruby")->RaycastTarget = false;
  omc.CostText = TextAt(w, "CostText", cost, {{80, 80}, {40, 0}}, "5", 52, Palette::Gold);
  omc.Cost = cost;
}
}  // namespace

Vesk::Controller* BuildOMCTemplate(World& w) {
  PopupFrame frame = MakePopupFrame(w, "OMC", {900, 1100});
  auto* omc = AddPopupController<Scenes::Popups::OMC>(frame);
  GameObject* panel = frame.Panel;

  TextAt(w, "Title", panel, {{820, 120}, {0, 420}}, "ONE MORE CHANCE", 80);
  TextAt(w, "Hint", panel, {{820, 80}, {0, 300}}, "Clear the lowest rows and play on", 44, Palette::Muted);

  ImageAt(w, "CountdownTrack", panel, {{700, 44}, {0, 170}}, "bar", {0, 0, 0, 0.35f});
  auto* bar = ImageAt(w, "CounteProgress", panel, {{700, 44}, {0, 170}}, "bar", Palette::Gold);
  bar->Type = Engine::ImageType::Filled;
  bar->Fill = Engine::FillMethod::Horizontal;
  bar->FillOrigin = 0;
  omc->CounteProgress = bar;

  omc->WatchBtn = ButtonAt(w, "WatchBtn", panel, {{640, 200}, {0, -40}}, TextButton(Palette::Go, "PLAY ON"));
  BuildAcceptBadges(w, *omc);
  omc->CloseBtn = ButtonAt(w, "CloseBtn", panel, {{480, 140}, {0, -330}}, TextButton(Palette::Plain, "NO THANKS"));
  return omc;
}

}  // namespace Content
