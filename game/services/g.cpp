/*
 * Keeps the process-wide configuration, services, vibration switch and theme look-ups in static
 * members. Init from a folder loads both assets, giving up at the first bad one, and passes them
 * to the Init coroutine, which stores them and starts the services in turn. The look-ups and
 * switches read that state and give neutral answers while it is empty. Reset takes it down again,
 * services before configuration.
 */
#include "game/services/g.h"

#include <algorithm>
#include <memory>

#include "engine/backend/device.h"
#include "engine/core/log.h"
#include "engine/files/stored_settings.h"
#include "game/services/ad_service.h"
#include "game/services/c.h"
#include "game/services/config_loader.h"
#include "game/services/leaderboard_service.h"
#include "game/services/profile_service.h"

namespace {
constexpr const char* VibrateOptionKey = "vibrate_option";
}  // namespace

// Defined here and not in the header, which only forward-declares the services: destroying a
// unique_ptr needs the complete type.
std::unique_ptr<Vesk::ProfileService> G::_profileService;
std::unique_ptr<Vesk::LeaderboardService> G::_leaderboard;
std::unique_ptr<Vesk::AdService> G::_adService;

// Slot maps a service type to its static pointer. It returns a reference so that Start and
// Override can replace what is stored there.
template <>
std::unique_ptr<Vesk::ProfileService>& G::Slot<Vesk::ProfileService>() {
  return _profileService;
}

template <>
std::unique_ptr<Vesk::LeaderboardService>& G::Slot<Vesk::LeaderboardService>() {
  return _leaderboard;
}

template <>
std::unique_ptr<Vesk::AdService>& G::Slot<Vesk::AdService>() {
  return _adService;
}

// Fits services that need no constructor or Init arguments; the leaderboard and ad service take
// some, so Init creates them itself. The slot is filled before the wait, so code running during
// the service's Init can already reach it through G.
template <class Service>
Engine::Routine G::Start() {
  std::unique_ptr<Service>& slot = Slot<Service>();
  slot = std::make_unique<Service>();
  co_await slot->Init();
}

Engine::Routine G::Init(Vesk::GameConfig config, Vesk::ThemeConfig themeConfig, Engine::StoredSettings& settings,
                        Engine::Device& device, Vesk::OutsideSdks outside) {
  _config = std::move(config);
  _themeConfig = std::move(themeConfig);
  _settings = &settings;
  _device = &device;
  // A missing key reads as 1, so vibration starts on; a stored 0 switches it off.
  _isEnableVibrate = settings.GetInt(VibrateOptionKey, 1) > 0;
  // In this order, each to its end before the next starts: the profile first,
  // since every later service may read it.
  co_await Start<Vesk::ProfileService>();
  if (outside.Games) {
    _leaderboard = std::make_unique<Vesk::LeaderboardService>(*outside.Games);
    co_await _leaderboard->Init();
  }
  if (outside.Ads) {
    _adService = std::make_unique<Vesk::AdService>(*outside.Ads);
    co_await _adService->Init(_config.GameData);
  }
}

// Not a coroutine itself: both files are read during the call, so a bad asset is reported before
// anything in G changes.
Engine::Result<Engine::Routine> G::Init(const std::filesystem::path& assetDir, Engine::StoredSettings& settings,
                                        Engine::Device& device, Vesk::OutsideSdks outside) {
  Engine::Result<Vesk::GameConfig> config = Vesk::LoadGameConfig(assetDir);
  if (!config.Ok()) return Engine::Result<Engine::Routine>::Failure(config.Error());
  Engine::Result<Vesk::ThemeConfig> themeConfig = Vesk::LoadThemeConfig(assetDir);
  if (!themeConfig.Ok()) return Engine::Result<Engine::Routine>::Failure(themeConfig.Error());
  return Init(std::move(config.Value()), std::move(themeConfig.Value()), settings, device, outside);
}

void G::Reset() {
  // The later services may still reach the profile while they go.
  _adService.reset();
  _leaderboard.reset();
  _profileService.reset();
  // From here on ThemeOrDefault has no catalogue and returns its built-in look.
  _config = {};
  _themeConfig = {};
  _isEnableVibrate = false;
  _settings = nullptr;
  _device = nullptr;
  // Lets a later catalogue report its missing ids afresh.
  _replacedThemes.clear();
  GameOverCounter = 0;
}

// Without settings, before Init or after Reset, the choice changes in memory alone.
void G::SetIsEnableViberate(bool enabled) {
  _isEnableVibrate = enabled;
  if (_settings) _settings->SetInt(VibrateOptionKey, enabled ? 1 : 0);
}

// The pointer leads into the stored catalogue, so it must not be kept past Reset or another Init.
const Data::Theme* G::GetTheme(std::string_view id) {
  const auto& themes = _themeConfig.Themes;
  auto found = std::find_if(themes.begin(), themes.end(), [&](const Data::Theme& theme) { return theme.Id == id; });
  return found == themes.end() ? nullptr : &*found;
}

const Data::Theme& G::ThemeOrDefault(std::string_view id) {
  if (const Data::Theme* theme = GetTheme(id)) return *theme;
  const Data::Theme* fallback = GetTheme(_themeConfig.Default);
  // Reached when the default is not listed. ParseThemeConfig refuses such a catalogue, but Init
  // also accepts records built directly.
  if (!fallback && !_themeConfig.Themes.empty()) fallback = &_themeConfig.Themes.front();
  // Said once for each id: it is asked for at every draw.
  if (fallback && !id.empty() && _replacedThemes.emplace(id).second) {
    Engine::Log::Warning("The theme \"" + std::string(id) + "\" is not in the theme catalogue; \"" + fallback->Id +
                         "\" is drawn instead.");
  }
  if (fallback) return *fallback;
  // Only before the catalogue is loaded: white blocks with dark digits on grey.
  static const Data::Theme plain{.Id = "",
                                 .Name = "",
                                 .Price = 0,
                                 .Colors = {Data::Color{}},
                                 .Sprites = {"block"},
                                 .TextColors = {Data::Color{0.2f, 0.2f, 0.2f, 1}},
                                 .BackgroundColor = Data::Color{0.5f, 0.5f, 0.5f, 1},
                                 .BackgroundSprite = "",
                                 .Thumbnail = ""};
  return plain;
}

void G::Vibrate() {
  if (_isEnableVibrate && _device) _device->Vibrate();
}

// An absent key, or no settings at all, counts as not rated.
bool G::HasRated() { return _settings && _settings->GetInt(C::SettingKeys::HasRated, 0) > 0; }
