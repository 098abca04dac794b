#pragma once
// A started run on a still board (no descent), recording what the board
// announces during a turn.
#include <cstdint>

#include "board_fixture.h"

namespace Testing {

using State = Gameplay::GameState::State;

class Turn : public BoardFixture {
 protected:
  Turn() {
    StartRun();
    grid->SetEnable(false);  // keep the board still: these tests are about slots
    grid->OnNumberMerged.Add([this](const std::vector<Vector2Int>& group, Vector2Int target) {
      auto* number = dynamic_cast<Gameplay::Number*>(grid->GetCellAt(target));
      merges.push_back({group, target, number ? number->Value() : 0, static_cast<int64_t>(world.Time().FrameCount())});
    });
    grid->OnNumberDone.Add([this] {
      if (done++ == 0) firstDoneFrame = static_cast<int64_t>(world.Time().FrameCount());
    });
  }
  struct Merge {
    std::vector<Vector2Int> group;
    Vector2Int target;
    int targetValue;  // before it grows
    int64_t frame;
  };
  std::vector<Merge> merges;
  int done = 0;
  int64_t firstDoneFrame = -1;
};

}  // namespace Testing
