#pragma once
// A hash of the run as it stands: the game's state, score and number to
// shoot, where the board hangs, and every cell's place, value, state and
// position, to the bit. Two playbacks of one replay hash the same at every
// frame; the first frame at which they differ is where a run went its own way.
#include <cstdint>

namespace Engine {
class World;
}

namespace Replay {

// 0 when no run is on screen (the menu).
uint64_t RunStateHash(Engine::World& world);

}  // namespace Replay
