#pragma once
// The runner's requests and state for the front of the game: keys, the
// theme, the switches, the rating answer and the popups, and the end of a
// session once the game has asked to quit.
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace App {

class GameApp;

// The answer to a request of the front ({"cmd":"key"}); nothing for any other.
std::optional<nlohmann::json> HandleFrontRequest(GameApp& app, const std::string& cmd, const nlohmann::json& request);
// Adds theme, themes, rubies, hasRated, soundOn, vibrationOn, quit, popups
// and openedUrls to a state answer.
void AddFrontState(GameApp& app, nlohmann::json& state);

// Once the game has quit, the one answer to every request.
std::optional<nlohmann::json> RefuseAfterQuit(GameApp& app);
// Marks the answer of the request during which the game asked to quit.
void NoteQuit(GameApp& app, nlohmann::json& answer);

}  // namespace App
