#include "stand_ins/games/games_settings.h"

#include <nlohmann/json.hpp>

#include "stand_ins/support/option_string.h"
#include "stand_ins/support/settings_file.h"

namespace Sdk {
namespace {
constexpr double kMaxLatency = 60;
}  // namespace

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
  return "There is no games setting \"" + key + "\"; the settings are signIn and latency.";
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

Engine::Status ApplyGamesSettingsFile(const std::filesystem::path& file, GamesSettings& settings) {
  return ApplySettingsFile(file, "games",
                           [&](const nlohmann::json& object) { return ApplyGamesSettings(object, settings); });
}

}  // namespace Sdk
