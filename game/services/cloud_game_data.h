#pragma once
// The remote-configuration record "configs"; its field names are its JSON keys.
#include <cstdint>

#include "game/services/ad_config.h"

namespace Vesk {

struct CloudGameData {
  int32_t versions = 0;  // only a value above 0 marks a usable record
  int32_t countAds = 0;
  AdConfig android;
  AdConfig ios;
  bool operator==(const CloudGameData&) const = default;
};

}  // namespace Vesk
