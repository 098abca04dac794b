// The pause popup: the score of the moment, resume, replay, home and the
// leaderboard.
#include "content/popup_frame.h"
#include "content/popups/run_popups.h"
#include "content/ui_parts.h"
#include "game/screens/popups/pause.h"

namespace Content {

// Builds the pause popup from a frame, a controller on its root and content on its panel. The
// controller receives the score label, whose "0" is only a starting text, and the four buttons.
// The bottom pair, 300 wide and centred at -160 and 160, leaves a gap of 20 and together spans
// 620, the width of the buttons above.
Vesk::Controller* BuildPauseTemplate(Engine::World& w) {
  PopupFrame frame = MakePopupFrame(w, "Pause", {860, 1180});
  auto* popup = AddPopupController<Scenes::Popups::Pause>(frame);
  Engine::GameObject* panel = frame.Panel;

  TextAt(w, "Title", panel, {{780, 120}, {0, 460}}, "PAUSED", 90);
  TextAt(w, "ScoreCaption", panel, {{400, 60}, {0, 340}}, "SCORE", 40, Palette::Muted);
  popup->ScoreText = TextAt(w, "ScoreText", panel, {{600, 110}, {0, 250}}, "0", 96);
  popup->ResumeBtn = ButtonAt(w, "ResumeBtn", panel, {{620, 170}, {0, 60}}, TextButton(Palette::Go, "RESUME"));
  popup->ReplayBtn = ButtonAt(w, "ReplayBtn", panel, {{620, 150}, {0, -140}}, TextButton(Palette::Other, "REPLAY"));
  popup->HomeBtn = ButtonAt(w, "HomeBtn", panel, {{300, 140}, {-160, -330}}, TextButton(Palette::Plain, "HOME"));
  popup->LeaderboardBtn =
      ButtonAt(w, "LeaderboardBtn", panel, {{300, 140}, {160, -330}}, TextButton(Palette::Other, "SCORES"));
  return popup;
}

}  // namespace Content
