/*
 * Lays out the board, lowers it over time and carries a shot through merges and slides until the
 * turn is over. Shoot fills a slot, and the landing leads to checkMatch, which claims a group and
 * announces it. NextNumber then grows the target and slides it on, and that landing checks again,
 * so chains feed themselves. Without a match, gaps close up, and CheckAllMoveDone ends the turn
 * once nothing is claimed or moving. The slot table _cells and the claims in _merges are shared by
 * all these steps, and Init must run first because it sizes the table.
 */
#include "game/gameplay/grid.h"

#include <cmath>
#include <cstdint>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/node_tweens.h"
#include "game/gameplay/current_theme.h"
#include "game/gameplay/merge_rules.h"
#include "game/gameplay/number.h"
#include "game/services/c.h"
#include "game/services/g.h"
#include "game/services/profile_service.h"
#include "game/utils/xrandom.h"

namespace Gameplay {

using Engine::GameObject;
using Engine::Ref;

// ------------------------------------------------------------------ layout

void Grid::Init(int column, float moveDownSpeed) {
  // At least one column, because calcCellSize divides by the count.
  _column = column < 1 ? 1 : column;
  _moveDownSpeed = moveDownSpeed;
  // The order matters: the cell size gives the row count, which sizes the slot tables, and DoReset
  // needs the mask's new height to place the root.
  calcCellSize();
  generateStaticCells();
  generateNumberCellsPositions();
  DoReset();
}

void Grid::calcCellSize() {
  Engine::Camera* camera = world().MainCamera();
  float o = camera ? camera->OrthographicSize : 5.0f;
  Vector2Int screen = world().ScreenSize();
  float sw = static_cast<float>(screen.x > 0 ? screen.x : 1);
  float sh = static_cast<float>(screen.y > 0 ? screen.y : 1);
  // V and U are the view's height and width in world units. Padding is a fraction of these, while
  // both gaps are fractions of the board's width W. With o = 5 on a 1080 x 1920 screen, V is 10
  // and U is 5.625.
  float V = 2 * o;
  float U = V * sw / sh;
  float H = V - (V * Padding.top + V * Padding.bottom);
  float W = U - (U * Padding.left + U * Padding.right);
  _gridSizeInUnits = {W, H};
  _gap = {W * Gap.x, W * Gap.y};
  float c = (W - _gap.x * static_cast<float>(_column - 1)) / static_cast<float>(_column);
  _cellSize = {c, c};
  // Rows are counted over the full view height, without gaps. With V = 10 and cells of 1.125, 10 /
  // 1.125 = 8.89 gives 8 rows.
  int rows = c > 0 ? static_cast<int>(2 * o / c) : 1;
  _gridSize = {_column, rows < 1 ? 1 : rows};

  if (GameObject* mask = Mask.Get()) mask->transform().SetLocalScale({W, H, 0});
  if (auto* bg = Background.Get()) {
    bg->Size = {1.05f * W, H};
    bg->Tint = CurrentTheme().BackgroundColor;
  }
  if (GameObject* dz = DeadZone.Get()) dz->transform().SetLocalPosition({0, -0.55f * H, 0});
  if (GameObject* cover = TopCover.Get()) {
    Engine::Vector3 s = cover->transform().LocalScale();
    cover->transform().SetLocalScale({s.x, 2 * o, s.z});
    Engine::Vector3 m = Mask ? Mask->transform().Position() : transform().Position();
    // Puts the cover's lower edge on the mask's upper edge. With H = 8 and o = 5 its centre is 9
    // above the mask's, and half its height of 10 leads back down to 4, which is H / 2.
    cover->transform().SetPosition(m + Engine::Vector3(0, (H + 2 * o) * 0.5f, 0));
  }
}

// Distance from the board's middle to the centre of the first column: two cells and two gaps for 5
// columns, one and a half of each for 4.
float Grid::columnOffset() const {
  float columns = static_cast<float>(_gridSize.x);
  return _cellSize.x * (columns * 0.5f - 0.5f) + _gap.x * ((columns - 1) * 0.5f);
}

void Grid::generateStaticCells() {
  float c = _cellSize.x;
  // Static cells start half a cell above the root and their rows go upwards, while number rows go
  // downwards from it. They are not entered in _cells, so their index is no slot.
  Engine::Vector3 origin = Root->transform().Position() - Engine::Vector3(columnOffset(), -0.5f * c, 0);
  for (int i = 0; i < _gridSize.x; ++i)
    for (int j = 0; j < _gridSize.y; ++j) {
      Cell* cell = createCell(Cell::Type::STATIC, {i, j});
      if (!cell) return;
      cell->gameObject()->SetParent(StaticCellsRoot.Get());
      cell->transform().SetPosition(
          {origin.x + (_gap.x + c) * static_cast<float>(i), origin.y + (_gap.y + c) * static_cast<float>(j), 0});
      cell->SetCellState(Cell::State::NORMAL);
    }
}

void Grid::generateNumberCellsPositions() {
  // Both tables are stored row by row: with 5 columns, column 2 of row 1 is entry 1 * 5 + 2 = 7.
  size_t slots = static_cast<size_t>(_gridSize.x) * static_cast<size_t>(_gridSize.y);
  _cells.assign(slots, nullptr);
  _gridCellPositions.assign(slots, {});
  Engine::Vector3 base = NumberCellsRoot->transform().LocalPosition();
  Vector2 L{base.x - columnOffset(), base.y - (0.5f * _cellSize.y + _gap.y)};
  for (int r = 0; r < _gridSize.y; ++r)
    for (int k = 0; k < _gridSize.x; ++k)
      _gridCellPositions[static_cast<size_t>(r * _gridSize.x + k)] = {
          L.x + (_gap.x + _cellSize.x) * static_cast<float>(k), L.y - (_gap.y + _cellSize.y) * static_cast<float>(r)};
}

// Uses the first template of the wanted type. The result may be null, so callers check it before
// use.
Cell* Grid::createCell(Cell::Type type, Vector2Int index) {
  for (const Ref<Cell>& tpl : CellTemplates) {
    if (!tpl || tpl->CellType != type) continue;
    Cell* cell = world().Instantiate(tpl.Get());
    if (cell) cell->Init(index, _cellSize);
    return cell;
  }
  Engine::Log::Error("The board has no cell template of the kind it needs.");
  return nullptr;
}

// ----------------------------------------------------------------- queries

bool Grid::inside(Vector2Int i) const { return i.x >= 0 && i.y >= 0 && i.x < _gridSize.x && i.y < _gridSize.y; }

// An index outside the board gives null just as an empty slot does, so a caller that must tell
// them apart checks the index first, as Load does.
Cell* Grid::GetCellAt(Vector2Int index) const {
  if (!inside(index) || _cells.empty()) return nullptr;
  return _cells[static_cast<size_t>(index.y * _gridSize.x + index.x)].Get();
}

void Grid::setSlot(Vector2Int index, Cell* cell) {
  if (inside(index) && !_cells.empty()) _cells[static_cast<size_t>(index.y * _gridSize.x + index.x)] = cell;
}

Vector2 Grid::GetCellPosition(int row, int col) const {
  if (!inside({col, row}) || _gridCellPositions.empty()) return {};
  return _gridCellPositions[static_cast<size_t>(row * _gridSize.x + col)];
}

std::vector<Cell*> Grid::Cells() const {
  std::vector<Cell*> out;
  for (int r = 0; r < _gridSize.y; ++r)
    for (int k = 0; k < _gridSize.x; ++k)
      if (Cell* c = GetCellAt({k, r})) out.push_back(c);
  return out;
}

int Grid::GetColumnByPosition(Vector3 position) const {
  float gx = transform().Position().x;
  float left = gx - 0.5f * _gridSizeInUnits.x, right = gx + 0.5f * _gridSizeInUnits.x;
  if (position.x < left || position.x > right) return -1;
  // A column owns its cell and the gap to its right. With the board centred on 0, W = 5, cells of
  // 0.92 and gaps of 0.1, x = 0.3 gives 2.8 / 1.02 = 2.75, so column 2.
  int column = static_cast<int>(std::floor((position.x - left) / (_cellSize.x + _gap.x)));
  // Rounding at the right edge must never give the column count.
  return column >= _gridSize.x ? _gridSize.x - 1 : column;
}

// Searches from row 0, the top, so a shot number lands under the topmost unbroken stack. {-1, -1}
// means a full column or one that does not exist.
Vector2Int Grid::GetEmptyIndex(int column) const {
  if (column < 0 || column >= _gridSize.x) return {-1, -1};
  for (int r = 0; r < _gridSize.y; ++r)
    if (!GetCellAt({column, r})) return {column, r};
  return {-1, -1};
}

Vector2Int Grid::GetRandomEmptyIndex(int tryNum) const {
  int attempts = tryNum < 1 ? 1 : tryNum;
  for (int i = 0; i < attempts; ++i) {
    int row = Utils::XRandom::Range(0, _maxRow);
    int column = Utils::XRandom::Range(0, _gridSize.x);
    if (!GetCellAt({column, row})) return {column, row};
  }
  return {0, 0};
}

Vector2 Grid::GetEmptyPosition(int column) const {
  Vector2Int i = GetEmptyIndex(column);
  if (i.x < 0 || i.y < 0) return {0, 0};
  return GetCellPosition(i.y, i.x);
}

// ----------------------------------------------------------------- descent

void Grid::Update() {
  // _enable gates only the descent here; slides and merges already under way do not look at it.
  if (!_enable || !Root) return;
  Engine::Vector3 p = Root->transform().Position();
  p.y -= _moveDownSpeed * world().Time().DeltaTime();
  Root->transform().SetPosition(p);
}

void Grid::stopPushUps() {
  // A push-up still running would carry the root off the height set here.
  if (Root) Engine::Tweens::Kill(Root.Get());
}

void Grid::DoReset() {
  _enable = true;
  stopPushUps();
  // A claim left from the old run would keep CheckAllMoveDone from ending a turn.
  _merges.clear();
  if (Root && Mask) {
    Engine::Vector3 m = Mask->transform().Position();
    // The root goes to the mask's top edge, half the mask's height above its centre, so row 0
    // starts there.
    Root->transform().SetPosition(m + Engine::Vector3(0, 0.5f * Mask->transform().LocalScale().y, 0));
  }
  for (int r = 0; r < _gridSize.y; ++r)
    for (int k = 0; k < _gridSize.x; ++k)
      if (Cell* c = GetCellAt({k, r})) {
        world().Destroy(c->gameObject());
        // The slot is emptied at once, so the board reads as empty however long the object itself
        // lasts.
        setSlot({k, r}, nullptr);
      }
}

// Creates a number and enters it in its slot; position and cell state are left to the caller. The
// slot must be empty, since its old content would be overwritten without being destroyed.
Number* Grid::placeNumber(Vector2Int index, int value) {
  auto* number = dynamic_cast<Number*>(createCell(Cell::Type::NUMBER, index));
  if (!number) return nullptr;
  number->gameObject()->SetParent(NumberCellsRoot.Get(), false);
  setSlot(index, number);
  number->SetValue(value);
  return number;
}

// Adds to what is on the board rather than replacing it, so the board is reset beforehand. X is
// the column and Y the row, and of two entries for one slot the first stays.
void Grid::Load(const std::vector<Data::NumberData>& numbers, Engine::Vector2 rootLocal) {
  int skipped = 0;
  for (const Data::NumberData& d : numbers) {
    Vector2Int index{d.X, d.Y};
    if (!inside(index) || GetCellAt(index)) {
      ++skipped;
      continue;
    }
    Number* number = placeNumber(index, d.Value);
    if (!number) return;
    Vector2 p = GetCellPosition(d.Y, d.X);
    number->transform().SetLocalPosition({p.x, p.y, 0});
    number->SetCellState(Cell::State::NORMAL);
  }
  if (skipped > 0)
    Engine::Log::Warning("The saved board had " + std::to_string(skipped) +
                         " numbers outside this board or in a slot already filled; they were left out.");
  stopPushUps();
  if (Root) Root->transform().SetLocalPosition({rootLocal.x, rootLocal.y, 0});
}

void Grid::Load() {
  const Vesk::ProfileService* profile = G::ProfileService();
  const Vesk::Profile::SaveData* saved = profile ? profile->SavedData() : nullptr;
  if (!saved) return;
  // A save without numbers still restores the root's height.
  Load(profile->Numbers().value_or(std::vector<Data::NumberData>{}), {saved->GridPosX, saved->GridPosY});
}

void Grid::DoOMC(std::function<void()> callback) {
  // One past the deepest row to clear, taken from the columns' first empty slots. First empty rows
  // of 3, 5, 2, 0 and 4 give a depth of 5; if 3 rows were to go, they would be 4, 3 and 2.
  int depth = 0;
  for (int k = 0; k < _gridSize.x; ++k) {
    int row = GetEmptyIndex(k).y;
    if (row > depth) depth = row;
  }
  int first = depth - C::GameConfig::OMCClearRows;
  if (first < 0) first = 0;
  for (int r = depth - 1; r >= first; --r)
    for (int k = 0; k < _gridSize.x; ++k)
      if (Cell* c = GetCellAt({k, r})) {
        // Listeners are told while the cell still exists and holds its slot.
        OnCellDestroyed.Invoke(c);
        world().Destroy(c->gameObject());
        setSlot({k, r}, nullptr);
      }
  if (callback) callback();
}

// -------------------------------------------------------------------- turn

bool Grid::Shoot(int column, int currentNumber) {
  Vector2Int index = GetEmptyIndex(column);
  if (index.x == -1 || index.y == -1) return false;
  if (_maxRow < index.y) _maxRow = index.y;
  Number* number = placeNumber(index, currentNumber);
  // The slot is taken from here on, before the number has flown in, so a search during the flight
  // already counts it as filled.
  if (!number) return false;
  Vector2 p = GetCellPosition(index.y, index.x);
  number->transform().SetPosition({p.x, -Mask->transform().LocalScale().y, 0});
  number->SetCellState(Cell::State::SHOOT);
  // The flight may outlive the number, for instance when the board is reset; the callback then
  // does nothing.
  Ref<Number> ref(number);
  number->MoveTo({p.x, p.y, 0}, 0.2f, [this, ref] {
    Number* n = ref.Get();
    if (!n) return;
    n->SetCellState(Cell::State::NORMAL);
    OnNumberShootEnd.Invoke();
    checkMatch(n);
  });
  return true;
}

void Grid::checkMatch(Number* number) {
  const auto& group = _finder.Check(*this, number->Index());
  // A group whose merged value would not fit is treated like no match, so the turn goes on to
  // closing gaps and can end.
  if (group.empty() || !FitsAfterMerge(number->Value(), group.size())) {
    checkCellsCanMoveDown();
    return;
  }
  // Claimed before the announcement, so listeners already find these numbers held and the turn
  // cannot end during the merge.
  claim(number, group);
  OnNumberMerged.Invoke(group, number->Index());
}

void Grid::claim(Number* target, const std::vector<Vector2Int>& group) {
  Merge merge{Ref<Number>(target), {}};
  // A joined number still sliding gets no arrival: its fly-in replaces the
  // slide (Number::MoveTo).
  for (Vector2Int index : group) merge.joined.push_back(Ref<Cell>(GetCellAt(index)));
  _merges.push_back(std::move(merge));
}

void Grid::release(const Number* target) {
  // Also sweeps out merges whose target no longer exists.
  std::erase_if(_merges, [target](const Merge& m) { return !m.target || m.target.Get() == target; });
}

bool Grid::IsClaimed(const Cell* cell) const {
  if (!cell) return false;
  for (const Merge& m : _merges) {
    if (!m.target) continue;  // a merge whose target is gone claims nothing
    if (m.target.Get() == cell) return true;
    for (const Ref<Cell>& j : m.joined)
      if (j.Get() == cell) return true;
  }
  return false;
}

bool Grid::anyClaimed() const {
  for (const Merge& m : _merges)
    if (m.target) return true;
  return false;
}

void Grid::NextNumber(Number* number, int count) { StartCoroutine(waitToNextNumber(Ref<Number>(number), count, 0)); }

Engine::Routine Grid::waitToNextNumber(Ref<Number> ref, int count, float delay) {
  co_await Engine::WaitForSeconds{delay};
  Number* number = ref.Get();
  if (!number) co_return;  // the board was reset meanwhile
  for (int i = 0; i < count; ++i) number->NextNumber();
  OnNextNumber.Invoke(number);
  // A listener may have destroyed the number, so it is checked again before use.
  if (!ref) co_return;
  release(number);  // grown: from here it slides and is searched like any other
  Vector2Int own = number->Index();
  // Its own slot is freed first so that the search can return it. A number in row 2 goes up to row
  // 1 if that is empty, and otherwise back to row 2. Even then the move runs and ends in
  // checkMatch, which carries the chain on.
  if (GetCellAt(own) == number) setSlot(own, nullptr);
  moveNumberTo(number, GetEmptyIndex(own.x));
}

void Grid::moveNumberTo(Number* number, Vector2Int target) {
  Vector2Int old = number->Index();
  // Cleared only while it still holds this number, as another may have moved in.
  if (GetCellAt(old) == number) setSlot(old, nullptr);
  // The table changes at once and the picture follows in 0.15 seconds, so further moves in the
  // same pass see the new layout.
  setSlot(target, number);
  number->SetIndex(target);
  number->SetCellState(Cell::State::MOVING);
  Vector2 p = GetCellPosition(target.y, target.x);
  Ref<Number> ref(number);
  number->MoveTo({p.x, p.y, 0}, 0.15f, [this, ref] {
    Number* n = ref.Get();
    if (!n) return;
    n->SetCellState(Cell::State::NORMAL);
    // The match comes first: a claim made by it keeps the next call from ending the turn. With no
    // match and nothing to move, both calls can reach OnNumberDone, so its listeners must bear a
    // repeat within one turn.
    checkMatch(n);
    CheckAllMoveDone();
  });
}

void Grid::checkCellsCanMoveDown() {
  bool moved = false;
  for (int k = 0; k < _gridSize.x; ++k) {
    // The column's first empty slot, found once and moved on as numbers
    // close up: it only ever rises, so a column costs its rows once.
    int empty = GetEmptyIndex(k).y;
    // With numbers in rows 0, 2 and 3, the first empty row is 1: row 2 moves to 1, the search
    // finds row 2 free, and row 3 moves there.
    for (int r = 0; r < _gridSize.y; ++r) {
      auto* number = dynamic_cast<Number*>(GetCellAt({k, r}));
      // A claimed number belongs to its merge: flying in, or waiting to grow.
      if (!number || IsClaimed(number)) continue;
      // A full column has no slot to close up into.
      if (empty >= 0 && empty < r) {
        Vector2Int from = number->Index();
        moveNumberTo(number, {k, empty});
        // Below the slot just filled every slot is taken, unless the number
        // left one of them.
        int start = from.x == k && from.y >= 0 && from.y < empty ? from.y : empty + 1;
        empty = -1;
        for (int row = start; row < _gridSize.y; ++row)
          if (!GetCellAt({k, row})) {
            empty = row;
            break;
          }
        moved = true;
      }
    }
  }
  // Moved numbers make this check when they land. When none moved, no landing is to come, and the
  // turn would stay open without this call.
  if (!moved) CheckAllMoveDone();
}

void Grid::CheckAllMoveDone() {
  // A merge in progress has numbers flying in or a target yet to grow, which
  // may be at rest in their slots meanwhile.
  if (anyClaimed()) return;
  // A number being shot or sliding keeps the turn open, so with several in motion the last to land
  // ends it. Empty slots do not count.
  for (int k = 0; k < _gridSize.x; ++k)
    for (int r = 0; r < _gridSize.y; ++r)
      if (Cell* c = GetCellAt({k, r}); c && c->CellState() != Cell::State::NORMAL) return;
  OnNumberDone.Invoke();
}

}  // namespace Gameplay
