#pragma once
// The identifiers one phone platform uses with the advertising SDK. The field names are
// also the JSON keys, in the authored configuration and in remote configuration.
#include <string>

namespace Vesk {

struct AdConfig {
  std::string AppId;  // the application's identifier with the advertising SDK
  std::string BannerId;
  std::string InterstitialId;
  std::string RewardVideoId;
  bool operator==(const AdConfig&) const = default;
};

}  // namespace Vesk
