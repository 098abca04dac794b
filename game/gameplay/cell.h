#pragma once
// One slot-sized piece of the board: a background slot, a number, or a cell
// of the launch strip.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace Engine {
class SpriteRenderer;
class BoxCollider2D;
}  // namespace Engine

namespace Gameplay {

using Engine::Vector2;
using Engine::Vector2Int;

class Cell : public Engine::ComponentOf<Cell> {
 public:
  enum class Type : int32_t { STATIC = 0, NUMBER = 1, ITEM = 2 };
  enum class State : int32_t { NORMAL = 0, SHOOT = 1, MOVING = 2, MERGE = 3 };

  Engine::Ref<Engine::SpriteRenderer> Renderer;
  Engine::Ref<Engine::BoxCollider2D> Collider;
  Type CellType = Type::STATIC;
  static constexpr auto SceneFields = Engine::Fields(&Cell::Renderer, &Cell::Collider, &Cell::CellType);

  void Init(Vector2Int index, Vector2 size);
  Vector2Int Index() const { return _index; }
  void SetIndex(Vector2Int index) { _index = index; }
  Vector2 Size() const { return _size; }
  State CellState() const { return _state; }
  void SetCellState(State state) { _state = state; }

 private:
  Vector2Int _index{0, 0};
  Vector2 _size{1, 1};
  State _state = State::SHOOT;
};

const char* ToString(Cell::State state);

}  // namespace Gameplay
