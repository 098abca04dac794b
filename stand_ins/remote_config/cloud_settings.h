#pragma once
// How the remote-configuration and analytics stand-ins behave: where the configuration
// comes from, how long a fetch may take, how often one may be made, and what the
// start-up dependency check answers. Read from "cloud.json" in the data folder; the
// command line can name another source.
#include <filesystem>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/result.h"

#include "stand_ins/remote_config/dependency_check.h"

namespace Sdk {

struct CloudSettings {
  // A file:// path, an http:// or https:// address, or a file name (relative names are
  // taken from the data folder); empty means DefaultRemoteConfigFileName there.
  std::string Source;
  double Timeout = 5;                // seconds a fetch may take in all
  double MinimumFetchInterval = 60;  // seconds between fetches; an earlier one is throttled
  DependencyStatus Dependencies = DependencyStatus::Available;
  bool operator==(const CloudSettings&) const = default;
};

inline constexpr const char* CloudSettingsFileName = "cloud.json";
inline constexpr const char* DefaultRemoteConfigFileName = "remote_config.json";

// Keys "source", "timeout" (0.1 to 120), "minimumFetchInterval" (0 to 86400) and
// "dependencies" (a DependencyStatus name). Each fails with one sentence and the
// settings unchanged.
Engine::Status ApplyCloudSettings(const nlohmann::json& object, CloudSettings& settings);
Engine::Status ApplyCloudSettingsFile(const std::filesystem::path& file, CloudSettings& settings);

}  // namespace Sdk
