/*
 * Converts the remote record between JSON text and CloudGameData: decoding is left to the shared
 * parser, writing is done here.
 */
#include "game/services/cloud_configs.h"

#include "game/services/config_loader.h"

namespace Vesk {
namespace {
nlohmann::json AdConfigToJson(const AdConfig& config) {
  return {{"AppId", config.AppId},
          {"BannerId", config.BannerId},
          {"InterstitialId", config.InterstitialId},
          {"RewardVideoId", config.RewardVideoId}};
}
}  // namespace

Engine::Result<CloudGameData> DecodeConfigs(std::string_view text) { return ParseCloudGameData(text, ConfigsKey); }

nlohmann::json ConfigsToJson(const CloudGameData& data) {
  // The keys must match the field names letter for letter, or decoding this output would not give
  // the same record.
  return {{"versions", data.versions},
          {"countAds", data.countAds},
          {"android", AdConfigToJson(data.android)},
          {"ios", AdConfigToJson(data.ios)}};
}

}  // namespace Vesk
