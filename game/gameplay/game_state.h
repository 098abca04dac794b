#pragma once
// The run's state stack: PAUSE goes on top of whatever the run was doing.
#include <cstdint>
#include <vector>

namespace Gameplay {

class GameState {
 public:
  enum class State : int32_t { NONE = 0, PLAYING = 1, BLOCKED = 2, GAMEOVER = 3, PAUSE = 4 };

  State Current() const { return _state.empty() ? State::NONE : _state.back(); }
  void Init(State initState) {
    _state.clear();
    _state.push_back(initState);
  }
  void PushState(State state) { _state.push_back(state); }
  void PopState() {
    if (!_state.empty()) _state.pop_back();
  }
  void ReplaceState(State state) {
    PopState();
    PushState(state);
  }
  // Replaces the topmost state that is not a pause, when it is `from`; lets a
  // turn end beneath an open pause.
  void ReplaceUnderPauses(State from, State to) {
    for (auto it = _state.rbegin(); it != _state.rend(); ++it) {
      if (*it == State::PAUSE) continue;
      if (*it == from) *it = to;
      return;
    }
  }
  // Bottom first.
  const std::vector<State>& Stack() const { return _state; }

 private:
  std::vector<State> _state;
};

const char* ToString(GameState::State state);

}  // namespace Gameplay
