#pragma once
// How the games-services stand-in behaves: what a sign-in answers and how long answers
// take. Read from "games.json" in the data folder, from a command-line text
// ("signIn=decline,latency=1") and set by the runner. "server" names the score server
// the game talks to (none: the local board alone) and "name" the name the player wants
// on its boards.
#include <filesystem>
#include <string>

#include <nlohmann/json_fwd.hpp>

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
// returns an empty string, or one sentence with the settings unchanged.
std::string ApplyGamesSetting(const std::string& key, const nlohmann::json& value, GamesSettings& settings);
std::string ApplyGamesSettings(const nlohmann::json& object, GamesSettings& settings);
std::string ApplyGamesOptionString(const std::string& text, GamesSettings& settings);
std::string ApplyGamesSettingsFile(const std::filesystem::path& file, GamesSettings& settings);
std::string ValidateGamesSettings(const GamesSettings& settings);
// Empty when address is a server's base address the game can use, else one sentence.
std::string CheckServerAddress(const std::string& address);

}  // namespace Sdk
