#pragma once
// The stand-ins' own screens (the ads, the leaderboard) in the world, kept across
// scene loads. Built here, with the interface kit, so that they click and look like
// the rest; the stand-ins themselves only drive them.
namespace Engine {
class World;
}
namespace Sdk {
class StandIns;
}

namespace Content {

void BuildStandInScreens(Engine::World& world, Sdk::StandIns& standIns);

}  // namespace Content
