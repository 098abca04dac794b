#pragma once
// The desktop game: frames run as the display refreshes until the player
// closes the window or presses Ctrl+Q. With a control input, runner requests
// read from it are answered between frames, so tests and tools can drive the
// real window with the headless runner's protocol.
#include <iosfwd>
#include <string>

namespace App {

class ControlInput;
class GameApp;

// With `watchAsked`, it also returns (setting it) once the game-over popup's
// WATCH asks for the run to be played again. `outsideUsed`, when given, hears
// the first request that changed the game from outside its input (none: empty).
int RunWindow(GameApp& app, ControlInput* control, std::ostream& out, bool* watchAsked = nullptr,
              std::string* outsideUsed = nullptr);

}  // namespace App
