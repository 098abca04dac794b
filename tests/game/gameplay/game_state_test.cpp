#include <gtest/gtest.h>

#include "game/gameplay/game_state.h"

namespace Gameplay {
namespace {

using S = GameState::State;
using Stack = std::vector<S>;

GameState With(const Stack& states) {
  GameState g;
  for (S s : states) g.PushState(s);
  return g;
}

TEST(GameState, StackOperations) {
  GameState g;
  EXPECT_EQ(g.Current(), S::NONE);
  g.PopState();  // nothing to pop: nothing happens
  EXPECT_EQ(g.Current(), S::NONE);
  g.ReplaceState(S::BLOCKED);  // on an empty stack it just pushes
  EXPECT_EQ(g.Stack(), (Stack{S::BLOCKED}));
  g = With({S::PLAYING, S::PAUSE, S::PAUSE});
  g.ReplaceState(S::PLAYING);  // replaces whatever is on top, a pause too
  EXPECT_EQ(g.Stack(), (Stack{S::PLAYING, S::PAUSE, S::PLAYING}));
  g.Init(S::GAMEOVER);
  EXPECT_EQ(g.Stack(), (Stack{S::GAMEOVER}));
}

TEST(GameState, ReplaceUnderPausesChangesOnlyTheTopmostStateThatIsNotAPause) {
  struct Case {
    Stack before, after;
  };
  const Case cases[] = {
      {{S::BLOCKED}, {S::PLAYING}},
      {{S::BLOCKED, S::PAUSE}, {S::PLAYING, S::PAUSE}},
      {{S::BLOCKED, S::PAUSE, S::PAUSE}, {S::PLAYING, S::PAUSE, S::PAUSE}},
      {{S::GAMEOVER, S::PAUSE}, {S::GAMEOVER, S::PAUSE}},                        // not the state asked for
      {{S::BLOCKED, S::PLAYING, S::PAUSE}, {S::BLOCKED, S::PLAYING, S::PAUSE}},  // only the topmost
      {{S::PAUSE}, {S::PAUSE}},
      {{}, {}},
  };
  for (const Case& c : cases) {
    GameState g = With(c.before);
    g.ReplaceUnderPauses(S::BLOCKED, S::PLAYING);
    EXPECT_EQ(g.Stack(), c.after) << "from a stack of " << c.before.size();
  }
}

}  // namespace
}  // namespace Gameplay
