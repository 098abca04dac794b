/*
 * Changes ad settings by key, from a single value, a JSON object, an option string or a file, and
 * refuses unknown keys and values out of range with a sentence. Every route ends in
 * ApplyAdSetting, which finds the key in kLimits, so the ranges are kept in one place. The routes
 * that take several settings work on a copy and assign it last.
 */
#include "stand_ins/ads/ad_settings.h"

#include <cstdio>
#include <nlohmann/json.hpp>

#include "stand_ins/support/option_string.h"
#include "stand_ins/support/settings_file.h"

namespace Sdk {
namespace {

// The pointer to member lets one loop check and write whichever field a key names.
struct Limit {
  const char* Key;
  double AdSettings::*Field;
  double Min, Max;
  bool MinExcluded;
};

// Only videoSeconds excludes its minimum: 0 is refused and 0.5 accepted, while interstitialSeconds
// may be 0. A new key also has to be added to the sentence at the end of ApplyAdSetting.
constexpr Limit kLimits[] = {
    {"fill", &AdSettings::Fill, 0, 1, false},
    {"latency", &AdSettings::Latency, 0, 60, false},
    {"fail", &AdSettings::Fail, 0, 1, false},
    {"videoSeconds", &AdSettings::VideoSeconds, 0, 600, true},
    {"interstitialSeconds", &AdSettings::InterstitialSeconds, 0, 60, false},
};

std::string Number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", value);
  return text;
}

}  // namespace

Engine::Status ApplyAdSetting(const std::string& key, double value, AdSettings& settings) {
  for (const Limit& limit : kLimits) {
    if (key != limit.Key) continue;
    // The comparisons are negated so that NaN is refused: NaN >= 0 is false, which makes tooLow
    // true, whereas value < limit.Min would let it through.
    const bool tooLow = limit.MinExcluded ? !(value > limit.Min) : !(value >= limit.Min);
    if (tooLow || !(value <= limit.Max)) {
      const char* from = limit.MinExcluded ? "above " : "from ";
      return Engine::Status::Failure("The ad setting \"" + key + "\" must be " + from + Number(limit.Min) + " to " +
                                     Number(limit.Max) + "; it was " + Number(value) + ".");
    }
    settings.*limit.Field = value;
    return Engine::Done{};
  }
  return Engine::Status::Failure("There is no ad setting \"" + key +
                                 "\"; the settings are fill, latency, fail, videoSeconds and interstitialSeconds.");
}

Engine::Status ValidateAdSettings(const AdSettings& settings) {
  // Takes the values only so that ApplyAdSetting can judge them; the settings passed in are not
  // changed.
  AdSettings scratch;
  for (const Limit& limit : kLimits)
    if (Engine::Status error = ApplyAdSetting(limit.Key, settings.*limit.Field, scratch); !error) return error;
  return Engine::Done{};
}

Engine::Status ApplyAdSettings(const nlohmann::json& object, AdSettings& settings) {
  if (!object.is_object()) return Engine::Status::Failure("The ad settings must be a JSON object.");
  // One bad entry must leave the caller's settings whole: with fill 0.5 and fail 2, the 2 is
  // refused and fill keeps its old value too.
  AdSettings changed = settings;
  for (const auto& [key, value] : object.items()) {
    if (!value.is_number()) return Engine::Status::Failure("The ad setting \"" + key + "\" must be a number.");
    if (Engine::Status error = ApplyAdSetting(key, value.get<double>(), changed); !error) return error;
  }
  settings = changed;
  return Engine::Done{};
}

Engine::Status ApplyAdOptionString(const std::string& text, AdSettings& settings) {
  const Engine::Result<OptionPairs> pairs = ParseOptionString(text);
  if (!pairs) return Engine::Status::Failure("The ad settings: " + pairs.Error());
  AdSettings changed = settings;
  for (const auto& [key, value] : pairs.Value()) {
    double number = 0;
    if (!ParseNumber(value, number))
      return Engine::Status::Failure("The ad setting \"" + key + "\" must be a number; it was \"" + value + "\".");
    if (Engine::Status error = ApplyAdSetting(key, number, changed); !error) return error;
  }
  // Reached only when every pair was a number within its range.
  settings = changed;
  return Engine::Done{};
}

Engine::Status ApplyAdSettingsFile(const std::filesystem::path& file, AdSettings& settings) {
  return ApplySettingsFile(file, "ad", [&](const nlohmann::json& object) { return ApplyAdSettings(object, settings); });
}

}  // namespace Sdk
