#pragma once
// The board's numbers as plain values, copied from the running game, for a
// bot to aim with and to look ahead on.
#include <cstddef>
#include <vector>

namespace Gameplay {
class Grid;
}

namespace App {

struct BoardCopy {
  int Columns = 0;
  int Rows = 0;
  std::vector<int> Values;  // [row * Columns + column]; 0 is an empty slot

  BoardCopy() = default;
  BoardCopy(int columns, int rows)
      : Columns(columns), Rows(rows), Values(static_cast<std::size_t>(columns * rows), 0) {}

  int At(int column, int row) const { return Values[static_cast<std::size_t>(row * Columns + column)]; }
  void Set(int column, int row, int value) { Values[static_cast<std::size_t>(row * Columns + column)] = value; }
  // The first empty slot of the column counted from row 0 (where a shot
  // lands), or -1 when the column is full or does not exist.
  int FirstEmptyRow(int column) const;
  bool IsOpen(int column) const { return FirstEmptyRow(column) >= 0; }
  // The most numbers in one column.
  int Height() const;
  int Count() const;
  int Highest() const;
};

BoardCopy CopyBoard(const Gameplay::Grid& grid);

}  // namespace App
