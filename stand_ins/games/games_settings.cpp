/*
 * Turns JSON values, option text and a settings file into checked games settings. The file and the
 * option text both end in ApplyGamesSetting, which decodes one key and refuses an unknown one. The
 * calls that take several settings work on a copy and assign it only after the last key has
 * passed, so a failure part-way leaves the caller's settings as they were. A Status reads as true
 * on success, so "!error" below is the failing branch.
 */
#include "stand_ins/games/games_settings.h"

#include <nlohmann/json.hpp>

#include "engine/core/sentence.h"
#include "stand_ins/online/player_name_rules.h"
#include "stand_ins/support/option_string.h"
#include "stand_ins/support/settings_file.h"

namespace Sdk {
namespace {
constexpr double kMaxLatency = 60;
constexpr size_t kMaxAddressLength = 200;

bool StartsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }
}  // namespace

Engine::Status CheckServerAddress(const std::string& address) {
  const bool schemed = StartsWith(address, "http://") || StartsWith(address, "https://");
  // With no "://" the sum wraps round to a small number, which does no harm: schemed is false then
  // and decides the test below before host is used.
  const size_t host = address.find("://") + 3;
  bool plain = address.size() <= kMaxAddressLength;
  for (unsigned char c : address) plain = plain && c > ' ' && c < 127;
  if (!schemed || !plain || address.size() <= host || address.find_first_of("?#", host) != std::string::npos)
    return Engine::Status::Failure(
        "The games server must be an http:// or https:// address such as https://scores.example.org, not \"" + address +
        "\".");
  return Engine::Done{};
}

Engine::Status ValidateGamesSettings(const GamesSettings& settings) {
  // Put as a negation so that NaN, which fails both comparisons, is refused too.
  if (!(settings.Latency >= 0 && settings.Latency <= kMaxLatency))
    return Engine::Status::Failure("The games setting \"latency\" must be from 0 to 60 seconds.");
  return Engine::Done{};
}

Engine::Status ApplyGamesSetting(const std::string& key, const nlohmann::json& value, GamesSettings& settings) {
  if (key == "signIn") {
    const std::string answer = value.is_string() ? value.get<std::string>() : "";
    if (answer == "accept")
      settings.SignIn = SignInAnswer::Accept;
    else if (answer == "decline")
      settings.SignIn = SignInAnswer::Decline;
    else if (answer == "fail")
      settings.SignIn = SignInAnswer::Fail;
    else
      return Engine::Status::Failure("The games setting \"signIn\" must be \"accept\", \"decline\" or \"fail\".");
    return Engine::Done{};
  }
  if (key == "latency") {
    GamesSettings changed = settings;
    // Anything but a number becomes -1, which the range check refuses with the same sentence.
    changed.Latency = value.is_number() ? value.get<double>() : -1;
    if (Engine::Status error = ValidateGamesSettings(changed); !error) return error;
    settings = changed;
    return Engine::Done{};
  }
  if (key == "server") {
    const std::string address = value.is_string() ? value.get<std::string>() : "";
    // Refuses an empty string, and so a value that is not text, which is why back() below has a
    // character to read.
    if (Engine::Status checked = CheckServerAddress(address); !checked) return checked;
    // The paths the game asks for begin with "/".
    settings.Server = address.back() == '/' ? address.substr(0, address.size() - 1) : address;
    return Engine::Done{};
  }
  if (key == "name") {
    const std::string name = value.is_string() ? value.get<std::string>() : "";
    if (const Engine::Status allowed = CheckPlayerName(name); !allowed)
      return Engine::Status::Failure("The games setting \"name\" is not one the boards take: " +
                                     Engine::LowerFirst(allowed.Error()));
    settings.PlayerName = name;
    return Engine::Done{};
  }
  return Engine::Status::Failure("There is no games setting \"" + key +
                                 "\"; the settings are signIn, latency, server and name.");
}

Engine::Status ApplyGamesSettings(const nlohmann::json& object, GamesSettings& settings) {
  if (!object.is_object()) return Engine::Status::Failure("The games settings must be a JSON object.");
  GamesSettings changed = settings;
  for (const auto& [key, value] : object.items())
    if (Engine::Status error = ApplyGamesSetting(key, value, changed); !error) return error;
  settings = changed;
  return Engine::Done{};
}

Engine::Status ApplyGamesOptionString(const std::string& text, GamesSettings& settings) {
  const Engine::Result<OptionPairs> pairs = ParseOptionString(text);
  if (!pairs) return Engine::Status::Failure("The games settings: " + pairs.Error());
  GamesSettings changed = settings;
  for (const auto& [key, value] : pairs.Value()) {
    double number = 0;
    // Option text carries no types: "latency=1" must arrive as the number 1, or the latency branch
    // would refuse it, while "signIn=decline" stays a string.
    const nlohmann::json typed = ParseNumber(value, number) ? nlohmann::json(number) : nlohmann::json(value);
    if (Engine::Status error = ApplyGamesSetting(key, typed, changed); !error) return error;
  }
  settings = changed;
  return Engine::Done{};
}

Engine::Status ApplyGamesSettingsFile(const std::filesystem::path& file, GamesSettings& settings) {
  return ApplySettingsFile(file, "games",
                           [&](const nlohmann::json& object) { return ApplyGamesSettings(object, settings); });
}

}  // namespace Sdk
