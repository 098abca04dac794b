// The board-reading half of ProfileService::SaveGrid, kept apart so that the
// rest of the service needs nothing of the board.
#include "engine/core/game_object.h"
#include "game/gameplay/grid.h"
#include "game/gameplay/number.h"
#include "game/services/profile_service.h"

namespace Vesk {

void ProfileService::SaveGrid(const Gameplay::Grid& grid, int32_t score) {
  Profile::SaveData board;
  Engine::Vector3 root = grid.Root ? grid.Root->transform().LocalPosition() : Engine::Vector3{};
  board.GridPosX = root.x;
  board.GridPosY = root.y;
  board.Score = score;
  for (Gameplay::Cell* cell : grid.Cells())
    if (auto* number = dynamic_cast<Gameplay::Number*>(cell))
      board.Numbers->push_back(Data::NumberData{number->Value(), cell->Index().x, cell->Index().y});
  SaveGrid(std::move(board));
}

}  // namespace Vesk
