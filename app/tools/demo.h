#pragma once
// A short scripted game played through the runner's own protocol, printed
// as the board after each shot (`upshot --demo`), for a machine with no display.
#include <iosfwd>

namespace App {

class GameApp;
// Plays up to `shots` shots and says why it stopped when that is sooner.
int RunDemo(GameApp& app, std::ostream& out, int shots = 24);

}  // namespace App
