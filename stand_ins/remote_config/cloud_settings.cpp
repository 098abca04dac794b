/*
 * Turns a JSON object into CloudSettings, refusing unknown keys, wrong types and numbers out of
 * range with a sentence for the person who wrote it. ApplyCloudSettingsFile passes the file's
 * object to ApplyCloudSettings, which tries each key on a copy through ApplyCloudSetting and takes
 * the copy over only when all keys have passed.
 */
#include "stand_ins/remote_config/cloud_settings.h"

#include <cstdio>
#include <nlohmann/json.hpp>

#include "stand_ins/support/settings_file.h"

namespace Sdk {
namespace {

// 0.1, 120: as a person writes them.
std::string Plain(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", value);
  return text;
}

Engine::Status ApplyCloudSetting(const std::string& key, const nlohmann::json& value, CloudSettings& settings) {
  auto number = [&](double low, double high, double& target, const char* unit) -> Engine::Status {
    // A value that is no number becomes one below the range, so a single test refuses both: the
    // text "fast" for timeout gives -0.9, which is under 0.1. Written as a negation, the test also
    // refuses NaN.
    const double v = value.is_number() ? value.get<double>() : low - 1;
    if (!(v >= low && v <= high))
      return Engine::Status::Failure("The cloud setting \"" + key + "\" must be from " + Plain(low) + " to " +
                                     Plain(high) + " " + unit + ".");
    target = v;
    return Engine::Done{};
  };
  if (key == "source") {
    if (!value.is_string()) return Engine::Status::Failure("The cloud setting \"source\" must be a text.");
    settings.Source = value.get<std::string>();
    return Engine::Done{};
  }
  if (key == "timeout") return number(0.1, 120, settings.Timeout, "seconds");
  if (key == "minimumFetchInterval") return number(0, 86400, settings.MinimumFetchInterval, "seconds");
  if (key == "dependencies") {
    if (value.is_string() && ParseDependencyStatus(value.get<std::string>(), settings.Dependencies))
      return Engine::Done{};
    return Engine::Status::Failure(
        "The cloud setting \"dependencies\" must name a status such as \"Available\" or \"UnavailableOther\".");
  }
  return Engine::Status::Failure("There is no cloud setting \"" + key +
                                 "\"; the settings are source, timeout, minimumFetchInterval and "
                                 "dependencies.");
}

}  // namespace

Engine::Status ApplyCloudSettings(const nlohmann::json& object, CloudSettings& settings) {
  if (!object.is_object()) return Engine::Status::Failure("The cloud settings must be a JSON object.");
  // With a valid source and a timeout of 500, the copy may already hold the new source when the
  // failure returns; settings still has its old one.
  CloudSettings changed = settings;
  for (const auto& [key, value] : object.items())
    if (Engine::Status error = ApplyCloudSetting(key, value, changed); !error) return error;
  settings = changed;
  return Engine::Done{};
}

Engine::Status ApplyCloudSettingsFile(const std::filesystem::path& file, CloudSettings& settings) {
  return ApplySettingsFile(file, "cloud",
                           [&](const nlohmann::json& object) { return ApplyCloudSettings(object, settings); });
}

}  // namespace Sdk
