#pragma once
// The runner's view of how a run ends or goes on: what "state" adds (popups,
// screen, rubies, the saved run, the descent speed, the ad on screen, shares,
// vibrations, rating prompts, the ruby's slot), the requests "ads" and
// "set-ruby", and which interface element a click by name reaches.
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace Engine {
class UIRect;
class World;
}  // namespace Engine

namespace App {

class GameApp;

// Merged into every "state" answer.
nlohmann::json RunState(GameApp& app);

// The answer to "ads" or "set-ruby"; nothing for any other command.
std::optional<nlohmann::json> HandleRunRequest(GameApp& app, const std::string& command, const nlohmann::json& request);

// The active element a click by `name` presses: "HomeBtn", or "Pause/HomeBtn"
// to name it under an object (a popup) of that name. When several answer, the
// one a tap at its centre reaches (the one on top) wins. Null when none does.
Engine::UIRect* FindClickTarget(Engine::World& world, const std::string& name);

}  // namespace App
