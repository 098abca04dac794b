#pragma once
// The board: a grid of slots laid out from the camera and screen, the number
// cells in them, the turn logic (shoot, merge, close up) and the board's
// slow descent toward the dead line.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "game/data/number_data.h"
#include "game/gameplay/cell.h"
#include "game/gameplay/neighbor_finder.h"

namespace Engine {
class SpriteRenderer;
}

namespace Gameplay {

class Number;
using Engine::Vector3;

class Grid : public Engine::ComponentOf<Grid> {
 public:
  // Margins as fractions of the camera's visible extent.
  struct Offset {
    float top = 0, bottom = 0, left = 0, right = 0;
  };

  Vector2 Gap;
  Offset Padding;
  Engine::Ref<Engine::GameObject> Mask;
  Engine::Ref<Engine::SpriteRenderer> Background;
  Engine::Ref<Engine::GameObject> DeadZone;
  Engine::Ref<Engine::GameObject> TopCover;
  Engine::Ref<Engine::GameObject> Root;
  Engine::Ref<Engine::GameObject> StaticCellsRoot;
  Engine::Ref<Engine::GameObject> NumberCellsRoot;
  std::vector<Engine::Ref<Cell>> CellTemplates;
  static constexpr auto SceneFields =
      Engine::Fields(&Grid::Gap, &Grid::Padding, &Grid::Mask, &Grid::Background, &Grid::DeadZone, &Grid::TopCover,
                     &Grid::Root, &Grid::StaticCellsRoot, &Grid::NumberCellsRoot, &Grid::CellTemplates);

  Engine::Event<const std::vector<Vector2Int>&, Vector2Int> OnNumberMerged;
  Engine::Event<Cell*> OnCellDestroyed;
  Engine::Event<> OnNumberShootEnd;
  Engine::Event<Number*> OnNextNumber;
  Engine::Event<> OnNumberDone;

  void Init(int column, float moveDownSpeed);
  Vector2Int Size() const { return _gridSize; }
  Vector2 SizeInUnits() const { return _gridSizeInUnits; }
  Vector2 CellSize() const { return _cellSize; }
  std::vector<Cell*> Cells() const;
  Cell* GetCellAt(Vector2Int index) const;
  Vector2 GetCellPosition(int row, int col) const;
  int GetColumnByPosition(Vector3 position) const;
  Vector2Int GetEmptyIndex(int column) const;
  Vector2Int GetRandomEmptyIndex(int tryNum) const;
  Vector2 GetEmptyPosition(int column) const;
  // A number joined to a merge in progress, or the target of one until it has
  // grown: no other search finds it, and the turn is not over while one exists.
  bool IsClaimed(const Cell* cell) const;

  // The turn.
  bool Shoot(int column, int currentNumber);
  void NextNumber(Number* number, int count);
  void CheckAllMoveDone();

  // Descent and whole-board operations.
  void SetEnable(bool value) { _enable = value; }
  bool IsEnabled() const { return _enable; }
  float MoveDownSpeed() const { return _moveDownSpeed; }
  void SetMoveDownSpeed(float speed) { _moveDownSpeed = speed; }
  void DoReset();
  // Rebuilds a saved board at rest; records outside this board or for a
  // slot already filled are skipped with one warning.
  void Load(const std::vector<Data::NumberData>& numbers, Engine::Vector2 rootLocal);
  // Rebuilds the run saved in the profile; nothing happens when there is none.
  void Load();
  void DoOMC(std::function<void()> callback);

  void Update() override;

 private:
  void calcCellSize();
  void generateStaticCells();
  void generateNumberCellsPositions();
  Cell* createCell(Cell::Type type, Vector2Int index);
  Number* placeNumber(Vector2Int index, int value);
  float columnOffset() const;
  bool inside(Vector2Int index) const;
  void setSlot(Vector2Int index, Cell* cell);
  void checkMatch(Number* number);
  Engine::Routine waitToNextNumber(Engine::Ref<Number> number, int count, float delay);
  void moveNumberTo(Number* number, Vector2Int target);
  void checkCellsCanMoveDown();
  void claim(Number* target, const std::vector<Vector2Int>& group);
  void release(const Number* target);
  bool anyClaimed() const;
  void stopPushUps();

  // One merge from its announcement until its target has grown.
  struct Merge {
    Engine::Ref<Number> target;
    std::vector<Engine::Ref<Cell>> joined;
  };

  std::vector<Vector2> _gridCellPositions;  // [row * columns + col]
  std::vector<Engine::Ref<Cell>> _cells;    // [row * columns + col]
  Vector2Int _gridSize{1, 1};
  NeighborFinder _finder;
  Vector2 _gridSizeInUnits{1, 1};
  int _column = 1;
  Vector2 _cellSize{1, 1};
  Vector2 _gap{0, 0};
  float _moveDownSpeed = 0;
  bool _enable = false;
  int _maxRow = 0;
  std::vector<Merge> _merges;
};

}  // namespace Gameplay
