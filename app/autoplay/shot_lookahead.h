#pragma once
// One shot played out on a copy of the board with the board's own group
// search and growth rules (Gameplay::NeighborFinder, merge_rules.h), in the
// order the board resolves a turn: the landing, each merge's fly-in and
// growth, the slide up the column and the close-up, every arrival searched
// again. Steps that overlap in time follow the board's timings in frames.
#include <cstdint>

#include "app/autoplay/board_copy.h"

namespace App {

struct ShotOutcome {
  bool Accepted = false;  // false for a full column or one that does not exist
  int64_t Points = 0;     // what the turn's merges add to the score
  int Merges = 0;
  BoardCopy Board;  // at rest after the turn
};

ShotOutcome LookAhead(const BoardCopy& board, int column, int value);

}  // namespace App
