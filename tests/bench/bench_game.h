#pragma once
// The options the benchmarks start the whole game with: a seed, a data
// folder of the benchmark's own, the game's assets, and the screen and ad
// settings the benchmark asks for.
#include <cstdint>
#include <filesystem>
#include <string>

#include "app/game_app.h"

namespace Bench {

inline App::GameOptions GameOptions(const std::filesystem::path& dataDir, uint64_t seed = 7,
                                    Engine::Vector2Int screen = {1080, 1920}, std::string ads = {}) {
  App::GameOptions options;
  options.Seed = seed;
  options.Screen = screen;
  options.DataDir = dataDir;
  options.AssetDir = UPSHOT_ASSET_DIR;
  options.AdsOption = std::move(ads);
  return options;
}

}  // namespace Bench
