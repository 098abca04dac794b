// The pause popup: the score of the moment, resume, replay, home and the
// leaderboard.
#include "content/popups/popup_parts.h"
#include "content/popups/run_popups.h"
#include "game/screens/popups/pause.h"

namespace Content {

// Builds the frame first, since the transition takes its two canvas groups from it, then fills the
// controller's label and button fields as each widget is made.
Vesk::Controller* BuildPauseTemplate(Engine::World& w) {
  using namespace PopupParts;
  Frame frame = BuildFrame(w, "Pause", {860, 1180});
  auto* popup = frame.Root->AddComponent<Scenes::Popups::Pause>();
  AddTransition(w, frame, *popup, Transition::Zoom);
  Engine::GameObject* panel = frame.Panel;

  Text(w, "Title", panel, "PAUSED", 90, {0, 460}, {780, 120});
  Text(w, "ScoreCaption", panel, "SCORE", 40, {0, 340}, {400, 60}, kMuted);
  popup->ScoreText = Text(w, "ScoreText", panel, "0", 96, {0, 250}, {600, 110});
  popup->ResumeBtn = Button(w, "ResumeBtn", panel, "RESUME", {0, 60}, {620, 170}, kGo);
  popup->ReplayBtn = Button(w, "ReplayBtn", panel, "REPLAY", {0, -140}, {620, 150}, kPlain);
  // Home and the leaderboard share a row: centres at -160 and 160 with widths of 300 leave a gap
  // of 20 between them.
  popup->HomeBtn = Button(w, "HomeBtn", panel, "HOME", {-160, -330}, {300, 140}, kPlain);
  popup->LeaderboardBtn = Button(w, "LeaderboardBtn", panel, "SCORES", {160, -330}, {300, 140}, kPlain);
  return popup;
}

}  // namespace Content
