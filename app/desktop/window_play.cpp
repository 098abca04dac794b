/*
 * Each turn of the loop answers the waiting control lines through one RunnerSession, then runs a
 * frame, until RunFrame returns false or a watch request is taken.
 */
#include "app/desktop/window_play.h"

#include <ostream>
#include <string>

#include "app/desktop/control_input.h"
#include "app/game_app.h"
#include "app/runner/runner_protocol.h"
#include "game/screens/popups/watch_request.h"

namespace App {

int RunWindow(GameApp& app, ControlInput* control, std::ostream& out, bool* watchAsked, std::string* outsideUsed) {
  RunnerSession session(app);
  std::string line;
  for (;;) {
    if (control) {
      bool quit = false;
      while (!quit && control->NextLine(line)) {
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        out << session.Handle(line, quit).dump() << "\n";
        out.flush();
        if (outsideUsed) *outsideUsed = session.OutsideRequestUsed();
      }
      // As in the headless runner, the end of the requests is the application's quit.
      if (quit || control->Ended()) app.Loop().Deliver(Engine::PlatformEvent::Quit());
    }
    if (!app.RunFrame()) break;
    // Without `watchAsked` the request is not taken at all.
    if (watchAsked && Scenes::Popups::WatchRequest::Take()) {
      *watchAsked = true;
      return 0;
    }
  }
  return 0;
}

}  // namespace App
