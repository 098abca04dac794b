#pragma once
// How the games-services stand-in behaves: what a sign-in answers and how long answers
// take. Read from "games.json" in the data folder, from a command-line text
// ("signIn=decline,latency=1") and set by the runner. "server" names the score server
// the game talks to (none: the local board alone) and "name" the name the player wants
// on its boards.
#include <filesystem>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/result.h"

namespace Sdk {

enum class SignInAnswer {
  Accept,   // the player signs in
  Decline,  // the player closes the sign-in without signing in
  Fail,     // the services cannot be reached
};

struct GamesSettings {
  SignInAnswer SignIn = SignInAnswer::Accept;
  double Latency = 0.3;  // seconds until any answer arrives
  std::string Server{};  // "https://scores.example.org", empty for none
  std::string PlayerName{};
  bool operator==(const GamesSettings&) const = default;
};

inline constexpr const char* GamesSettingsFileName = "games.json";

// "signIn" takes "accept", "decline" or "fail"; "latency" seconds from 0 to 60; "server"
// an http:// or https:// address; "name" a player name as the server allows one. Each
// fails with one sentence and the settings unchanged.
Engine::Status ApplyGamesSetting(const std::string& key, const nlohmann::json& value, GamesSettings& settings);
Engine::Status ApplyGamesSettings(const nlohmann::json& object, GamesSettings& settings);
Engine::Status ApplyGamesOptionString(const std::string& text, GamesSettings& settings);
Engine::Status ApplyGamesSettingsFile(const std::filesystem::path& file, GamesSettings& settings);
Engine::Status ValidateGamesSettings(const GamesSettings& settings);
// Whether address is a server's base address the game can use.
Engine::Status CheckServerAddress(const std::string& address);

}  // namespace Sdk
