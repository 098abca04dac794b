/*
 * Feeds chosen values of the running game, one after another, into a 64-bit hash. Both the values
 * and their order count, so adding, dropping or moving one changes the results, and hashes stored
 * in earlier replays no longer match.
 */
#include "game/replay/run_state_hash.h"

#include "engine/core/bit_cast.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "game/gameplay/cell.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/grid.h"
#include "game/gameplay/number.h"
#include "game/gameplay/score.h"

namespace Replay {

namespace {

// 64-bit FNV-1a.
class Fnv {
 public:
  // Takes the bytes by shifting, lowest first, so the machine's own byte order has no effect.
  void Word(uint64_t v) {
    for (int i = 0; i < 8; ++i) _h = (_h ^ ((v >> (8 * i)) & 0xff)) * 0x100000001b3ull;
  }
  void Float(float f) { Word(Engine::BitCast<uint32_t>(f)); }
  void Vector(Engine::Vector3 v) {
    Float(v.x);
    Float(v.y);
    Float(v.z);
  }
  uint64_t Value() const { return _h; }

 private:
  uint64_t _h = 0xcbf29ce484222325ull;
};

}  // namespace

uint64_t RunStateHash(Engine::World& world) {
  auto* game = world.FindObjectOfType<Gameplay::GameController>();
  if (!game) return 0;
  Fnv h;
  h.Word(static_cast<uint64_t>(game->State().Current()));
  h.Word(static_cast<uint64_t>(game->CurrentNumber()));
  // A missing score goes in as -1, which keeps it apart from a score of 0.
  h.Word(static_cast<uint64_t>(game->Score ? game->Score->Current() : -1));
  Gameplay::Grid* grid = game->Grid.Get();
  if (!grid) return h.Value();
  if (grid->Root) h.Vector(grid->Root->transform().LocalPosition());
  for (Gameplay::Cell* cell : grid->Cells()) {
    // Packs x above y: (2, 3) becomes 0x200000003. The 32-bit cast stops a negative y from
    // overwriting x's half.
    h.Word(static_cast<uint64_t>(cell->Index().x) << 32 | static_cast<uint32_t>(cell->Index().y));
    auto* number = dynamic_cast<Gameplay::Number*>(cell);
    h.Word(static_cast<uint64_t>(number ? number->Value() : 0));
    h.Word(static_cast<uint64_t>(cell->CellState()));
    h.Vector(cell->transform().LocalPosition());
    h.Vector(cell->transform().LocalScale());
  }
  return h.Value();
}

}  // namespace Replay
