#pragma once
// Finds the group a number joins: every orthogonally connected number of the
// same value and not already claimed by a merge, in the order a depth-first
// search discovers them. It searches the board itself, or any copy of the
// board's values that answers the same questions (a bot's look-ahead).
#include <vector>

#include "engine/core/math.h"

namespace Gameplay {

class Grid;

// What the search reads of a board.
class SearchBoard {
 public:
  virtual ~SearchBoard() = default;
  virtual Engine::Vector2Int Size() const = 0;
  // The value of the number in the slot; 0 when the slot holds no number.
  virtual int ValueAt(Engine::Vector2Int index) const = 0;
  // True for a number that a merge in progress already holds.
  virtual bool IsClaimedAt(Engine::Vector2Int index) const = 0;
};

class NeighborFinder {
 public:
  // The returned list is this finder's own and is refilled by the next call.
  const std::vector<Engine::Vector2Int>& Check(const Grid& grid, Engine::Vector2Int currentIndex);
  const std::vector<Engine::Vector2Int>& Check(const SearchBoard& board, Engine::Vector2Int currentIndex);

 private:
  void findCells(Engine::Vector2Int index);
  void findNeighborBlocks(int rootValue, int row, int col);
  bool checkAndAddToResult(int rootValue, int row, int col);
  bool visited(Engine::Vector2Int index) const;

  const SearchBoard* _grid = nullptr;
  std::vector<Engine::Vector2Int> _neighborBlocks;
  std::vector<Engine::Vector2Int> _visitedBlocks;
  std::vector<Engine::Vector2Int> _needToClearBlocks;
};

}  // namespace Gameplay
