#pragma once
// The remote value "configs": its JSON text decoded into the record the game keeps, and
// the record written back as JSON (the runner shows it; decoding that gives it again).
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/result.h"
#include "game/services/cloud_game_data.h"

namespace Vesk {

inline constexpr const char* ConfigsKey = "configs";

// Not valid JSON, not an object, or a key of the wrong kind: the sentence says which.
Engine::Result<CloudGameData> DecodeConfigs(std::string_view text);
nlohmann::json ConfigsToJson(const CloudGameData& data);

}  // namespace Vesk
