#include "app/tools/demo.h"

#include <iomanip>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "app/game_app.h"
#include "app/runner/runner_protocol.h"

namespace App {
namespace {
using nlohmann::json;

json Send(RunnerSession& session, const json& request) {
  bool quit = false;
  return session.Handle(request.dump(), quit);
}

// The longest a turn may take before the demo gives up on it: 20 seconds.
constexpr int kTurnFrames = 20 * 60;
// Far more than the first scene needs to start the services.
constexpr int kBootFrames = 10 * 60;

// The first column from `from` on (wrapping) with an empty slot, or -1.
int OpenColumn(const json& board, int from) {
  int columns = board["columns"], rows = board["rows"];
  std::vector<int> depth(static_cast<size_t>(columns), 0);
  for (const json& c : board["cells"]) ++depth[static_cast<size_t>(c["x"].get<int>())];
  for (int i = 0; i < columns; ++i) {
    int column = (from + i) % columns;
    if (depth[static_cast<size_t>(column)] < rows) return column;
  }
  return -1;
}

void PrintBoard(const json& state, std::ostream& out) {
  const json& board = state["board"];
  int columns = board["columns"], rows = board["rows"];
  std::vector<std::string> slots(static_cast<size_t>(columns * rows), "   .");
  for (const json& c : board["cells"]) {
    std::ostringstream v;
    v << std::setw(4) << c["value"].get<int>();
    slots[static_cast<size_t>(c["y"].get<int>() * columns + c["x"].get<int>())] = v.str();
  }
  for (int r = 0; r < rows; ++r) {
    bool any = false;
    for (int k = 0; k < columns; ++k) any |= slots[static_cast<size_t>(r * columns + k)] != "   .";
    if (!any && r > 0) break;
    out << "   ";
    for (int k = 0; k < columns; ++k) out << slots[static_cast<size_t>(r * columns + k)];
    out << "\n";
  }
}
}  // namespace

int RunDemo(GameApp& app, std::ostream& out, int shots) {
  out << "Upshot: a scripted game played through the headless runner (the same\n"
         "protocol as `upshot --headless`). Seed "
      << app.Seed() << ".\n\n";
  RunnerSession session(app);
  // Through the first scene to the menu, and from there into a run (or
  // straight into a run saved last time).
  std::string scene;
  for (int frame = 0; frame < kBootFrames; ++frame) {
    scene = Send(session, {{"cmd", "state"}})["scene"];
    if (scene == "Menu" || scene == "Gameplay") break;
    Send(session, {{"cmd", "frames"}, {"n", 1}});
  }
  if (scene == "Menu") {
    Send(session, {{"cmd", "click"}, {"name", "PlayBtn"}});
    Send(session, {{"cmd", "frames"}, {"n", 1}});
  }
  Send(session, {{"cmd", "click"}, {"name", "StartBtn"}});
  for (int shot = 1; shot <= shots; ++shot) {
    json state = Send(session, {{"cmd", "state"}});
    if (state["deadZoneReports"].get<int>() > 0) {
      out << "\nA number at rest has reached the dead line: the run ends here.\n";
      break;
    }
    int column = OpenColumn(state["board"], shot * 3);
    if (column < 0) {
      out << "\nEvery column is full: no shot is possible, the run ends here.\n";
      break;
    }
    double x = state["board"]["columnScreenX"][static_cast<size_t>(column)];
    double y = state["board"]["shootScreenY"];
    int value = state["current"];
    Send(session, {{"cmd", "press"}, {"x", x}, {"y", y}});
    Send(session, {{"cmd", "frames"}, {"n", 2}});
    Send(session, {{"cmd", "release"}, {"x", x}, {"y", y}});
    Send(session, {{"cmd", "frames"}, {"n", 1}});  // the frame that reads the release
    // A long chain takes a while: wait for the turn to end, not a fixed time.
    state = Send(session, {{"cmd", "state"}});
    int waited = 0;
    for (; state["state"] != "PLAYING" && state["state"] != "GAMEOVER" && waited < kTurnFrames; waited += 6) {
      // A milestone halts the run behind its popup until the player goes on.
      if (state["popups"] == json{"Congratulation"}) Send(session, {{"cmd", "click"}, {"name", "ContinueBtn"}});
      Send(session, {{"cmd", "frames"}, {"n", 6}});
      state = Send(session, {{"cmd", "state"}});
    }
    out << "shot " << shot << ": " << value << " into column " << column << ", score " << state["score"] << "\n";
    PrintBoard(state, out);
    if (state["state"] == "GAMEOVER") continue;  // said at the top of the next shot
    if (state["state"] != "PLAYING") {
      out << "\nThe shot was still resolving after " << kTurnFrames / 60 << " seconds (the run is "
          << state["state"].get<std::string>() << "); the demo stops here.\n";
      break;
    }
  }
  out << "\nDrive it yourself: upshot --headless, one JSON command per line (see README).\n";
  return 0;
}

}  // namespace App
