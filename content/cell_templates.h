#pragma once
// The templates the board copies its cells from: background slots, numbers
// and launch-strip cells. Made once per world and kept outside every scene.
namespace Engine {
class World;
}
namespace Gameplay {
class Cell;
class CellNumber;
}  // namespace Gameplay

namespace Content {

Gameplay::Cell* StaticCellTemplate(Engine::World& world);
Gameplay::Cell* NumberCellTemplate(Engine::World& world);
Gameplay::CellNumber* StripCellTemplate(Engine::World& world);

}  // namespace Content
