#pragma once
// The runner's state for the front of the game (the theme, the owned themes,
// the rating answer, the vibration switch, the addresses opened, the game's
// own quit) and the end of a session once the game has asked to quit.
#include <optional>

#include <nlohmann/json.hpp>

namespace App {

class GameApp;

// Adds theme, themes, hasRated, vibrationOn, quit and openedUrls to a state answer.
void AddFrontState(GameApp& app, nlohmann::json& state);

// Once the game has quit, the one answer to every request.
std::optional<nlohmann::json> RefuseAfterQuit(GameApp& app);
// Marks the answer of the request during which the game asked to quit.
void NoteQuit(GameApp& app, nlohmann::json& answer);

}  // namespace App
