#pragma once
// Finds the group a number joins: every orthogonally connected number of the
// same value and not already claimed by a merge, in the order a depth-first
// search discovers them.
#include <vector>

#include "engine/core/math.h"

namespace Gameplay {

class Grid;

class NeighborFinder {
 public:
  // The returned list is this finder's own and is refilled by the next call.
  const std::vector<Engine::Vector2Int>& Check(const Grid& grid, Engine::Vector2Int currentIndex);

 private:
  void findCells(Engine::Vector2Int index);
  void findNeighborBlocks(int rootValue, int row, int col);
  bool checkAndAddToResult(int rootValue, int row, int col);
  bool visited(Engine::Vector2Int index) const;

  const Grid* _grid = nullptr;
  std::vector<Engine::Vector2Int> _neighborBlocks;
  std::vector<Engine::Vector2Int> _visitedBlocks;
  std::vector<Engine::Vector2Int> _needToClearBlocks;
};

}  // namespace Gameplay
