/*
 * Copies the live grid into plain integers and answers the questions bots ask of them, with 0 as
 * an empty slot.
 */
#include "app/autoplay/board_copy.h"

#include <algorithm>

#include "game/gameplay/grid.h"
#include "game/gameplay/number.h"

namespace App {

int BoardCopy::FirstEmptyRow(int column) const {
  if (column < 0 || column >= Columns) return -1;
  for (int r = 0; r < Rows; ++r)
    if (At(column, r) == 0) return r;
  return -1;
}

// Measured up to the last filled row, gaps included: numbers in rows 0 and 2 give 3.
int BoardCopy::Height() const {
  int height = 0;
  for (int k = 0; k < Columns; ++k) {
    int h = 0;
    for (int r = 0; r < Rows; ++r)
      if (At(k, r) != 0) h = r + 1;
    height = std::max(height, h);
  }
  return height;
}

int BoardCopy::Count() const {
  return static_cast<int>(std::count_if(Values.begin(), Values.end(), [](int v) { return v != 0; }));
}

// max_element must not be dereferenced on an empty board.
int BoardCopy::Highest() const { return Values.empty() ? 0 : *std::max_element(Values.begin(), Values.end()); }

BoardCopy CopyBoard(const Gameplay::Grid& grid) {
  BoardCopy copy(grid.Size().x, grid.Size().y);
  // A cell holding no Number fails the cast and keeps its initial 0.
  for (int r = 0; r < copy.Rows; ++r)
    for (int k = 0; k < copy.Columns; ++k)
      if (auto* n = dynamic_cast<Gameplay::Number*>(grid.GetCellAt({k, r}))) copy.Set(k, r, n->Value());
  return copy;
}

}  // namespace App
