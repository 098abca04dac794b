/*
 * Sets a cell's slot, size and starting state, copies the size to its sprite and collider where
 * present, and names states.
 */
#include "game/gameplay/cell.h"

#include "engine/physics/collider.h"
#include "engine/render/sprite_renderer.h"

namespace Gameplay {

void Cell::Init(Vector2Int index, Vector2 size) {
  _index = index;
  _size = size;
  // The dead zone ignores a cell in SHOOT until something sets it to NORMAL.
  _state = State::SHOOT;
  if (auto* r = Renderer.Get()) r->Size = size;
  if (auto* c = Collider.Get()) c->Size = size;
}

const char* ToString(Cell::State state) {
  switch (state) {
    case Cell::State::NORMAL:
      return "NORMAL";
    case Cell::State::SHOOT:
      return "SHOOT";
    case Cell::State::MOVING:
      return "MOVING";
    case Cell::State::MERGE:
      return "MERGE";
  }
  return "?";
}

}  // namespace Gameplay
