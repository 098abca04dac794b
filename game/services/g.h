#pragma once
// The service locator: the authored configuration, the services created at start-up,
// the vibration switch and theme look-ups, reached from everywhere as G::Name().
// Everything lives for the process; main thread only.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/routine.h"
#include "game/data/theme.h"
#include "game/services/game_config.h"
#include "game/services/theme_config.h"

namespace Engine {
class Device;
class StoredSettings;
}  // namespace Engine

namespace Vesk {
class ProfileService;
class LeaderboardService;
class AdService;
}  // namespace Vesk

namespace Sdk {
class AdNetwork;
class GamesServices;
}  // namespace Sdk

class G {
 public:
  // The first two steps of start-up: keep the two configuration assets and read the
  // vibration choice (on for a new installation). settings and device are the
  // platform's and must outlive G's use of them (until Reset).
  static void InitConfig(Vesk::GameConfig config, Vesk::ThemeConfig themeConfig, Engine::StoredSettings& settings,
                         Engine::Device& device);
  // The same with both assets read from assetDir. On failure G is left as it was and
  // the sentence to show says which file and field are wrong.
  static std::optional<std::string> InitConfig(const std::filesystem::path& assetDir, Engine::StoredSettings& settings,
                                               Engine::Device& device);
  // Back to the empty state of a new process (tests, and shutdown before the
  // platform objects go away).
  static void Reset();
  // Start-up hands over the services it created, in their start-up order.
  static void AttachServices(Vesk::ProfileService* profile, Vesk::LeaderboardService* leaderboard,
                             Vesk::AdService* ads);

  // The leaderboard and the ad service, over the outside services (which must
  // outlive them): each is created, stored here and started to its end before
  // the next, the ad service with the configuration's GameData. G owns both
  // until Reset. Run the routine on the world before any screen needs them.
  static Engine::Routine StartOutsideServices(Sdk::GamesServices& games, Sdk::AdNetwork& ads);

  // Empty records until InitConfig has run.
  static const Vesk::GameConfig& Config() { return _config; }
  static const Vesk::ThemeConfig& ThemeConfig() { return _themeConfig; }

  // Null until start-up has created them.
  static Vesk::ProfileService* ProfileService() { return _profileService; }
  static Vesk::LeaderboardService* Leaderboard() { return _leaderboard; }
  static Vesk::AdService* AdService() { return _adService; }

  static bool IsEnableViberate() { return _isEnableVibrate; }
  // Also stores the choice, so it holds after a restart.
  static void SetIsEnableViberate(bool enabled);

  // The first catalogue theme with exactly this id; null when there is none.
  static const Data::Theme* GetTheme(std::string_view id);
  // For drawing: the theme with this id, else the default theme, else the first one,
  // else a plain built-in look, so a profile naming a removed theme still draws.
  static const Data::Theme& ThemeOrDefault(std::string_view id);

  // One short vibration when vibration is switched on.
  static void Vibrate();
  // Whether the player has agreed to rate the game.
  static bool HasRated();

  // Game-over screens shown while the game is unrated; not stored.
  static inline int GameOverCounter = 0;

 private:
  static inline Vesk::GameConfig _config;
  static inline Vesk::ThemeConfig _themeConfig;
  static inline Vesk::ProfileService* _profileService = nullptr;
  static inline Vesk::LeaderboardService* _leaderboard = nullptr;
  static inline Vesk::AdService* _adService = nullptr;
  static inline bool _isEnableVibrate = false;
  static inline Engine::StoredSettings* _settings = nullptr;
  static inline Engine::Device* _device = nullptr;
};
