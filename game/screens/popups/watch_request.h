#pragma once
// WATCH on the game-over popup asks whatever runs the game to play the run
// that just ended. The game cannot play it inside its own world (one game
// runs at a time), so the front end that can (the window, the page, the
// headless runner) takes the request between frames and plays it in a game
// of its own; a front end that cannot leaves it unanswered.
namespace Scenes::Popups::WatchRequest {

void Ask();
// True once for each Ask since the last Take.
bool Take();

}  // namespace Scenes::Popups::WatchRequest
