#include "stand_ins/games/games_settings.h"

#include <nlohmann/json.hpp>

#include "stand_ins/online/player_name_rules.h"
#include "stand_ins/support/option_string.h"
#include "stand_ins/support/sentence.h"
#include "stand_ins/support/settings_file.h"

namespace Sdk {
namespace {
constexpr double kMaxLatency = 60;
constexpr size_t kMaxAddressLength = 200;

bool StartsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }
}  // namespace

std::string CheckServerAddress(const std::string& address) {
  const bool schemed = StartsWith(address, "http://") || StartsWith(address, "https://");
  const size_t host = address.find("://") + 3;
  bool plain = address.size() <= kMaxAddressLength;
  for (unsigned char c : address) plain = plain && c > ' ' && c < 127;
  if (!schemed || !plain || address.size() <= host || address.find_first_of("?#", host) != std::string::npos)
    return "The games server must be an http:// or https:// address such as https://scores.example.org, not \"" +
           address + "\".";
  return {};
}

std::string ValidateGamesSettings(const GamesSettings& settings) {
  if (!(settings.Latency >= 0 && settings.Latency <= kMaxLatency))
    return "The games setting \"latency\" must be from 0 to 60 seconds.";
  return {};
}

std::string ApplyGamesSetting(const std::string& key, const nlohmann::json& value, GamesSettings& settings) {
  if (key == "signIn") {
    const std::string answer = value.is_string() ? value.get<std::string>() : "";
    if (answer == "accept")
      settings.SignIn = SignInAnswer::Accept;
    else if (answer == "decline")
      settings.SignIn = SignInAnswer::Decline;
    else if (answer == "fail")
      settings.SignIn = SignInAnswer::Fail;
    else
      return "The games setting \"signIn\" must be \"accept\", \"decline\" or \"fail\".";
    return {};
  }
  if (key == "latency") {
    GamesSettings changed = settings;
    changed.Latency = value.is_number() ? value.get<double>() : -1;
    if (std::string error = ValidateGamesSettings(changed); !error.empty()) return error;
    settings = changed;
    return {};
  }
  if (key == "server") {
    const std::string address = value.is_string() ? value.get<std::string>() : "";
    if (std::string error = CheckServerAddress(address); !error.empty()) return error;
    // The paths the game asks for begin with "/".
    settings.Server = address.back() == '/' ? address.substr(0, address.size() - 1) : address;
    return {};
  }
  if (key == "name") {
    const std::string name = value.is_string() ? value.get<std::string>() : "";
    if (std::string problem = CheckPlayerName(name); !problem.empty())
      return "The games setting \"name\" is not one the boards take: " + Lowered(problem);
    settings.PlayerName = name;
    return {};
  }
  return "There is no games setting \"" + key + "\"; the settings are signIn, latency, server and name.";
}

std::string ApplyGamesSettings(const nlohmann::json& object, GamesSettings& settings) {
  if (!object.is_object()) return "The games settings must be a JSON object.";
  GamesSettings changed = settings;
  for (const auto& [key, value] : object.items())
    if (std::string error = ApplyGamesSetting(key, value, changed); !error.empty()) return error;
  settings = changed;
  return {};
}

std::string ApplyGamesOptionString(const std::string& text, GamesSettings& settings) {
  OptionPairs pairs;
  if (std::string error = ParseOptionString(text, pairs); !error.empty()) return "The games settings: " + error;
  GamesSettings changed = settings;
  for (const auto& [key, value] : pairs) {
    double number = 0;
    const nlohmann::json typed = ParseNumber(value, number) ? nlohmann::json(number) : nlohmann::json(value);
    if (std::string error = ApplyGamesSetting(key, typed, changed); !error.empty()) return error;
  }
  settings = changed;
  return {};
}

std::string ApplyGamesSettingsFile(const std::filesystem::path& file, GamesSettings& settings) {
  nlohmann::json object;
  bool present = false;
  const std::string prefix = "The games settings in " + file.string() + " were not used: ";
  if (std::string error = ReadSettingsFile(file, object, present); !error.empty())
    return prefix + "the file " + error + ".";
  if (!present) return {};
  if (std::string error = ApplyGamesSettings(object, settings); !error.empty()) return prefix + Lowered(error);
  return {};
}

}  // namespace Sdk
