#pragma once
// A short scripted game played through the runner's own protocol, printed
// as the board after each shot: what `./play` shows until there is a window.
#include <iosfwd>

namespace App {

class GameApp;
int RunDemo(GameApp& app, std::ostream& out);

}  // namespace App
