/*
 * Plays up to 24 shots by sending JSON requests to one RunnerSession, which carries the game from
 * one request to the next. Each shot takes its column's position from a state reply, presses and
 * releases there, then runs frames before a second state reply is printed.
 */
#include "app/demo.h"

#include <iomanip>
#include <ostream>
#include <sstream>

#include "app/game_app.h"
#include "app/runner_protocol.h"

namespace App {
namespace {
using nlohmann::json;

json Send(RunnerSession& session, const json& request) {
  bool quit = false;
  return session.Handle(request.dump(), quit);
}

void PrintBoard(const json& state, std::ostream& out) {
  const json& board = state["board"];
  int columns = board["columns"], rows = board["rows"];
  // Only occupied cells are listed, so every slot starts as a dot. A cell goes to y * columns + x:
  // with 5 columns, x 2 and y 1 give slot 7.
  std::vector<std::string> slots(static_cast<size_t>(columns * rows), "   .");
  for (const json& c : board["cells"]) {
    std::ostringstream v;
    v << std::setw(4) << c["value"].get<int>();
    slots[static_cast<size_t>(c["y"].get<int>() * columns + c["x"].get<int>())] = v.str();
  }
  for (int r = 0; r < rows; ++r) {
    bool any = false;
    for (int k = 0; k < columns; ++k) any |= slots[static_cast<size_t>(r * columns + k)] != "   .";
    // Row 0 prints even when empty; the first empty row after it ends the picture.
    if (!any && r > 0) break;
    out << "   ";
    for (int k = 0; k < columns; ++k) out << slots[static_cast<size_t>(r * columns + k)];
    out << "\n";
  }
}
}  // namespace

int RunDemo(GameApp& app, std::ostream& out) {
  out << "Upshot: a scripted game played through the headless runner (the same\n"
         "protocol as `upshot --headless`). Seed "
      << app.Seed() << ".\n\n";
  RunnerSession session(app);
  Send(session, {{"cmd", "frames"}, {"n", 2}});
  Send(session, {{"cmd", "click"}, {"name", "StartBtn"}});
  for (int shot = 1; shot <= 24; ++shot) {
    json state = Send(session, {{"cmd", "state"}});
    if (state["state"] != "PLAYING") break;
    // Moves three columns a shot, wrapping round: with 5 columns, shots 1 to 5 go to 3, 1, 4, 2,
    // 0.
    int column = (shot * 3) % state["board"]["columns"].get<int>();
    double x = state["board"]["columnScreenX"][static_cast<size_t>(column)];
    double y = state["board"]["shootScreenY"];
    // Kept now because `state` is replaced before the line is printed.
    int value = state["current"];
    Send(session, {{"cmd", "press"}, {"x", x}, {"y", y}});
    Send(session, {{"cmd", "frames"}, {"n", 2}});
    Send(session, {{"cmd", "release"}, {"x", x}, {"y", y}});
    Send(session, {{"cmd", "frames"}, {"n", 90}});
    state = Send(session, {{"cmd", "state"}});
    out << "shot " << shot << ": " << value << " into column " << column << ", score " << state["score"] << "\n";
    PrintBoard(state, out);
  }
  out << "\nDrive it yourself: upshot --headless, one JSON command per line (see README).\n";
  return 0;
}

}  // namespace App
