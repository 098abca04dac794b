/*
 * Puts enter and stay contacts through one check that reports a cell at rest while the run is at
 * PLAYING.
 */
#include "game/gameplay/dead_zone.h"

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "game/gameplay/cell.h"
#include "game/gameplay/game_controller.h"

namespace Gameplay {

void DeadZone::onContact(Engine::Collider2D* other) {
  if (!other) return;
  Cell* cell = other->gameObject()->GetComponent<Cell>();
  if (!cell || !GameController) return;
  // Stay contacts repeat this test, so a cell that entered while moving is caught once it rests.
  if (cell->CellState() == Cell::State::NORMAL && GameController->State().Current() == GameState::State::PLAYING)
    OnDead.Invoke(cell);
}

}  // namespace Gameplay
