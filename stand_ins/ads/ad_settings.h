#pragma once
// How the ad stand-in behaves: how often a load gets an ad, how long it takes, how often
// it fails, how long the ads on screen last. Read from "ads.json" in the data folder,
// from a command-line text ("fill=0,latency=2") and set by the runner.
#include <filesystem>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/result.h"

namespace Sdk {

struct AdSettings {
  double Fill = 1.0;                 // share of loads that find an ad, 0 to 1
  double Latency = 0.5;              // seconds a load takes
  double Fail = 0.0;                 // share of loads that fail with a network error, 0 to 1
  double VideoSeconds = 10.0;        // length of a rewarded video
  double InterstitialSeconds = 5.0;  // countdown before an interstitial can be closed
  bool operator==(const AdSettings&) const = default;
};

// The name of the file in the data folder.
inline constexpr const char* AdSettingsFileName = "ads.json";

// Sets one setting by its key ("fill", "latency", "fail", "videoSeconds",
// "interstitialSeconds"). On failure, one sentence; the settings are then unchanged.
Engine::Status ApplyAdSetting(const std::string& key, double value, AdSettings& settings);
// Whether every value is within its range; the first one that is not, as a sentence.
Engine::Status ValidateAdSettings(const AdSettings& settings);
// Every key of a JSON object, all or nothing.
Engine::Status ApplyAdSettings(const nlohmann::json& object, AdSettings& settings);
// Every pair of "key=value,key=value", all or nothing.
Engine::Status ApplyAdOptionString(const std::string& text, AdSettings& settings);
// The file's keys over settings. A missing file changes nothing and says nothing; a
// file that cannot be used changes nothing and fails with the sentence to log.
Engine::Status ApplyAdSettingsFile(const std::filesystem::path& file, AdSettings& settings);

}  // namespace Sdk
