#pragma once
// Reading the two authored configuration assets, by file name from an asset directory.
// Errors are one sentence naming the file and the field, e.g.
//   ".../theme_config.json: field 'Themes[2].Price' must be a non-negative integer."
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/core/result.h"
#include "game/services/cloud_game_data.h"
#include "game/services/game_config.h"
#include "game/services/theme_config.h"

namespace Vesk {

inline constexpr const char* GameConfigFileName = "game_config.json";
inline constexpr const char* ThemeConfigFileName = "theme_config.json";

// The repository's assets folder, fixed at build time; the app and tests may pass another.
std::filesystem::path DefaultAssetDir();

Engine::Result<GameConfig> LoadGameConfig(const std::filesystem::path& assetDir);
Engine::Result<ThemeConfig> LoadThemeConfig(const std::filesystem::path& assetDir);

// The same from text already read; source names it in error sentences.
Engine::Result<GameConfig> ParseGameConfig(std::string_view text, const std::string& source);
Engine::Result<ThemeConfig> ParseThemeConfig(std::string_view text, const std::string& source);

// Remote configuration: every key is optional and an absent one keeps its default,
// but a key of the wrong kind is an error.
Engine::Result<CloudGameData> ParseCloudGameData(std::string_view text, const std::string& source);

}  // namespace Vesk
