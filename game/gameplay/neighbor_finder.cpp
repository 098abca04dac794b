#include "game/gameplay/neighbor_finder.h"

#include <algorithm>

#include "game/gameplay/grid.h"
#include "game/gameplay/number.h"

namespace Gameplay {
namespace {
// The board's slots as the search reads them.
class GridSlots final : public SearchBoard {
 public:
  explicit GridSlots(const Grid& grid) : _g(grid) {}
  Engine::Vector2Int Size() const override { return _g.Size(); }
  int ValueAt(Engine::Vector2Int index) const override {
    auto* number = dynamic_cast<Number*>(_g.GetCellAt(index));
    return number ? number->Value() : 0;
  }
  bool IsClaimedAt(Engine::Vector2Int index) const override { return _g.IsClaimed(_g.GetCellAt(index)); }

 private:
  const Grid& _g;
};
}  // namespace

const std::vector<Engine::Vector2Int>& NeighborFinder::Check(const Grid& grid, Engine::Vector2Int currentIndex) {
  GridSlots slots(grid);
  const auto& found = Check(slots, currentIndex);
  _grid = nullptr;  // the view does not outlive this call
  return found;
}

const std::vector<Engine::Vector2Int>& NeighborFinder::Check(const SearchBoard& board,
                                                             Engine::Vector2Int currentIndex) {
  _grid = &board;
  _needToClearBlocks.clear();
  findCells(currentIndex);
  return _needToClearBlocks;
}

void NeighborFinder::findCells(Engine::Vector2Int index) {
  _neighborBlocks.clear();
  _visitedBlocks.clear();
  int value = _grid->ValueAt(index);
  if (value == 0) return;
  _visitedBlocks.push_back(index);
  findNeighborBlocks(value, index.y, index.x);
  _needToClearBlocks.insert(_needToClearBlocks.end(), _neighborBlocks.begin(), _neighborBlocks.end());
}

void NeighborFinder::findNeighborBlocks(int rootValue, int row, int col) {
  // Depth is bounded by the number of slots: each slot is visited once.
  std::vector<Engine::Vector2Int> found;
  const int around[4][2] = {{row - 1, col}, {row + 1, col}, {row, col - 1}, {row, col + 1}};
  for (const auto& rc : around)
    if (checkAndAddToResult(rootValue, rc[0], rc[1])) found.push_back({rc[1], rc[0]});
  for (const auto& f : found) findNeighborBlocks(rootValue, f.y, f.x);
}

bool NeighborFinder::visited(Engine::Vector2Int index) const {
  return std::find(_visitedBlocks.begin(), _visitedBlocks.end(), index) != _visitedBlocks.end();
}

bool NeighborFinder::checkAndAddToResult(int rootValue, int row, int col) {
  Engine::Vector2Int size = _grid->Size();
  if (row < 0 || col < 0 || row > size.y - 1 || col > size.x - 1) return false;
  Engine::Vector2Int index{col, row};
  if (visited(index)) return false;
  int value = _grid->ValueAt(index);
  // A number already claimed by a merge belongs to that merge alone: the
  // search passes it by like an empty slot.
  if (value == 0 || _grid->IsClaimedAt(index)) return false;
  _visitedBlocks.push_back(index);
  if (value != rootValue) return false;
  _neighborBlocks.push_back(index);
  return true;
}

}  // namespace Gameplay
