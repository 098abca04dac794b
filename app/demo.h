#pragma once
// A short scripted game played through the runner's own protocol, printed
// as the board after each shot (`upshot --demo`), for a machine with no display.
#include <iosfwd>

namespace App {

class GameApp;
int RunDemo(GameApp& app, std::ostream& out);

}  // namespace App
