#pragma once
// The authored game configuration: advertising and leaderboard identifiers.
#include <string>

#include "game/services/ad_config.h"
#include "game/services/cloud_game_data.h"

namespace Vesk {

struct GameData {
  CloudGameData cloudGameDatas;  // a fallback remote-configuration record
  AdConfig Android;              // what the ad service uses
  AdConfig iOS;
  bool operator==(const GameData&) const = default;
};

struct GameConfig {
  Vesk::GameData GameData;
  std::string iOSLeaderboardId;
  std::string iOSAppId;
  // Every score report and every request to show the leaderboard passes this.
  std::string AndroidLeaderboardId;
  bool operator==(const GameConfig&) const = default;
};

}  // namespace Vesk
