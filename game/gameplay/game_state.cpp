/*
 * Turns a run state into its name as text, and gives "?" for a value outside the enum, so callers
 * always get a string.
 */
#include "game/gameplay/game_state.h"

namespace Gameplay {

const char* ToString(GameState::State state) {
  switch (state) {
    case GameState::State::NONE:
      return "NONE";
    case GameState::State::PLAYING:
      return "PLAYING";
    case GameState::State::BLOCKED:
      return "BLOCKED";
    case GameState::State::GAMEOVER:
      return "GAMEOVER";
    case GameState::State::PAUSE:
      return "PAUSE";
  }
  return "?";
}

}  // namespace Gameplay
