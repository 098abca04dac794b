#pragma once
// The scene "Menu": the title, the play, daily, themes and leaderboard buttons, and
// the settings button with its panel of sound and vibration switches.
namespace Engine {
class World;
}

namespace Content {

void BuildMenuScene(Engine::World& world);

}  // namespace Content
