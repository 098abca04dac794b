/*
 * Builds one cell per column, lined up with the board's columns, and places the strip just below
 * the board. Init must run before UpdateIndex has cells to fill.
 */
#include "game/gameplay/shoot_panel.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/sprite_renderer.h"
#include "game/gameplay/cell_number.h"
#include "game/gameplay/grid.h"

namespace Gameplay {

void ShootPanel::Init(int column) {
  for (auto& c : _cells)
    if (c) world().Destroy(c->gameObject());
  _cells.clear();
  // Aim starts in the middle: 5 columns give index 2.
  _currentIndex = column / 2;
  if (!Grid || !CellTemplate) return;
  float y = transform().Position().y;
  for (int c = 0; c < column; ++c) {
    float x = Grid->GetCellPosition(0, c).x;
    CellNumber* cell = world().Instantiate(CellTemplate.Get());
    if (!cell) return;
    cell->gameObject()->SetActive(true);
    cell->gameObject()->SetParent(gameObject());
    // Placed at the panel's present height; as children, the cells follow when the panel moves
    // below.
    cell->transform().SetPosition({x, y, 0});
    cell->Init(Grid->CellSize());
    _cells.emplace_back(cell);
  }
  if (Renderer) Renderer->Size = {1.05f * Grid->SizeInUnits().x, 1.2f * Grid->CellSize().y};
  Engine::Vector3 p = transform().Position();
  // With the board centred at 0, 10 high and cells 2 high, this gives 0 - 5 - 1.3 = -6.3.
  p.y = Grid->transform().Position().y - 0.5f * Grid->SizeInUnits().y - 0.65f * Grid->CellSize().y;
  transform().SetPosition(p);
}

void ShootPanel::UpdateIndex(int index, int number) {
  _currentIndex = index;
  _currentNumber = number;
  // An index outside the strip leaves every cell at 0.
  for (size_t k = 0; k < _cells.size(); ++k)
    if (CellNumber* c = _cells[k].Get()) c->UpdateNumber(static_cast<int>(k) == index ? number : 0);
}

}  // namespace Gameplay
