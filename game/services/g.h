#pragma once
// The service locator: the authored configuration, the services created at start-up,
// the vibration switch and theme look-ups, reached from everywhere as G::Name().
// G owns the services it creates; they live until Reset (the end of the process,
// or of a test). Main thread only.
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/result.h"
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

namespace Vesk {
// What the leaderboard and the ad service talk to; both must outlive them.
// Without one of them, that service is not made (tests of the profile alone).
struct OutsideSdks {
  Sdk::GamesServices* Games = nullptr;
  Sdk::AdNetwork* Ads = nullptr;
};
}  // namespace Vesk

class G {
 public:
  // Start-up, the one way the game starts (the first scene, and the tests):
  // keeps the two configuration assets, reads the vibration choice (on for a
  // new installation), then creates the services in their order, the profile,
  // the leaderboard and the ad service (with the configuration's GameData),
  // storing each in G before waiting for its Init to end. When the routine
  // ends the profile is loaded. settings and device are the platform's and
  // must outlive G's use of them (until Reset). The data folder
  // (Engine::Paths) must be set before.
  static Engine::Routine Init(Vesk::GameConfig config, Vesk::ThemeConfig themeConfig, Engine::StoredSettings& settings,
                              Engine::Device& device, Vesk::OutsideSdks outside = {});
  // The same with both assets read from assetDir; when a file is wrong, the one
  // sentence that says which file and field.
  static Engine::Result<Engine::Routine> Init(const std::filesystem::path& assetDir, Engine::StoredSettings& settings,
                                              Engine::Device& device, Vesk::OutsideSdks outside = {});
  // Back to the empty state of a new process: the services are destroyed (tests,
  // and shutdown before the platform objects go away).
  static void Reset();

  // Empty records until Init has stored them.
  static const Vesk::GameConfig& Config() { return _config; }
  static const Vesk::ThemeConfig& ThemeConfig() { return _themeConfig; }

  // Null until Init has created them.
  static Vesk::ProfileService* ProfileService() { return _profileService.get(); }
  static Vesk::LeaderboardService* Leaderboard() { return _leaderboard.get(); }
  static Vesk::AdService* AdService() { return _adService.get(); }

  static bool IsEnableViberate() { return _isEnableVibrate; }
  // Also stores the choice, so it holds after a restart.
  static void SetIsEnableViberate(bool enabled);

  // The first catalogue theme with exactly this id; null when there is none.
  static const Data::Theme* GetTheme(std::string_view id);
  // For drawing: the theme with this id, else the default theme, else the first one,
  // else a plain built-in look, so a profile naming a removed theme still draws.
  // A replacement is logged once for each id that needed one.
  static const Data::Theme& ThemeOrDefault(std::string_view id);

  // The platform's device Init was given (opening addresses, quitting); null before.
  static Engine::Device* Device() { return _device; }

  // One short vibration when vibration is switched on.
  static void Vibrate();
  // Whether the player has agreed to rate the game.
  static bool HasRated();

  // Game-over screens shown while the game is unrated; not stored.
  static inline int GameOverCounter = 0;

  // Replaces one of G's services with another for as long as it lives, then puts
  // the previous one back and destroys the replacement (tests).
  template <class Service>
  class Override {
   public:
    explicit Override(std::unique_ptr<Service> replacement)
        : _previous(std::exchange(Slot<Service>(), std::move(replacement))) {}
    ~Override() { Slot<Service>() = std::move(_previous); }
    Override(const Override&) = delete;
    Override& operator=(const Override&) = delete;

   private:
    std::unique_ptr<Service> _previous;
  };

 private:
  template <class Service>
  static std::unique_ptr<Service>& Slot();
  // Creates a service, stores it in its slot and waits for its Init to end.
  template <class Service>
  static Engine::Routine Start();

  static inline Vesk::GameConfig _config;
  static inline Vesk::ThemeConfig _themeConfig;
  static std::unique_ptr<Vesk::ProfileService> _profileService;
  static std::unique_ptr<Vesk::LeaderboardService> _leaderboard;
  static std::unique_ptr<Vesk::AdService> _adService;
  static inline bool _isEnableVibrate = false;
  static inline Engine::StoredSettings* _settings = nullptr;
  static inline Engine::Device* _device = nullptr;
  static inline std::set<std::string, std::less<>> _replacedThemes;  // ids ThemeOrDefault has said it replaced
};

template <>
std::unique_ptr<Vesk::ProfileService>& G::Slot<Vesk::ProfileService>();
template <>
std::unique_ptr<Vesk::LeaderboardService>& G::Slot<Vesk::LeaderboardService>();
template <>
std::unique_ptr<Vesk::AdService>& G::Slot<Vesk::AdService>();
