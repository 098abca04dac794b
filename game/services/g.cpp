#include "game/services/g.h"

#include <algorithm>
#include <memory>

#include "engine/platform/device.h"
#include "engine/platform/stored_settings.h"
#include "game/services/ad_service.h"
#include "game/services/c.h"
#include "game/services/config_loader.h"
#include "game/services/leaderboard_service.h"

namespace {
constexpr const char* VibrateOptionKey = "vibrate_option";

// The services StartOutsideServices made, until Reset.
std::unique_ptr<Vesk::LeaderboardService>& OwnedLeaderboard() {
  static auto* owned = new std::unique_ptr<Vesk::LeaderboardService>();
  return *owned;
}
std::unique_ptr<Vesk::AdService>& OwnedAdService() {
  static auto* owned = new std::unique_ptr<Vesk::AdService>();
  return *owned;
}
}  // namespace

void G::InitConfig(Vesk::GameConfig config, Vesk::ThemeConfig themeConfig, Engine::StoredSettings& settings,
                   Engine::Device& device) {
  _config = std::move(config);
  _themeConfig = std::move(themeConfig);
  _settings = &settings;
  _device = &device;
  _isEnableVibrate = settings.GetInt(VibrateOptionKey, 1) > 0;
}

std::optional<std::string> G::InitConfig(const std::filesystem::path& assetDir, Engine::StoredSettings& settings,
                                         Engine::Device& device) {
  Vesk::LoadResult<Vesk::GameConfig> config = Vesk::LoadGameConfig(assetDir);
  if (!config.Ok()) return config.Error;
  Vesk::LoadResult<Vesk::ThemeConfig> themeConfig = Vesk::LoadThemeConfig(assetDir);
  if (!themeConfig.Ok()) return themeConfig.Error;
  InitConfig(std::move(*config.Value), std::move(*themeConfig.Value), settings, device);
  return std::nullopt;
}

void G::Reset() {
  OwnedAdService().reset();
  OwnedLeaderboard().reset();
  _config = {};
  _themeConfig = {};
  _profileService = nullptr;
  _leaderboard = nullptr;
  _adService = nullptr;
  _isEnableVibrate = false;
  _settings = nullptr;
  _device = nullptr;
  GameOverCounter = 0;
}

void G::SetIsEnableViberate(bool enabled) {
  _isEnableVibrate = enabled;
  if (_settings) _settings->SetInt(VibrateOptionKey, enabled ? 1 : 0);
}

const Data::Theme* G::GetTheme(std::string_view id) {
  const auto& themes = _themeConfig.Themes;
  auto found = std::find_if(themes.begin(), themes.end(), [&](const Data::Theme& theme) { return theme.Id == id; });
  return found == themes.end() ? nullptr : &*found;
}

const Data::Theme& G::ThemeOrDefault(std::string_view id) {
  if (const Data::Theme* theme = GetTheme(id)) return *theme;
  if (const Data::Theme* theme = GetTheme(_themeConfig.Default)) return *theme;
  if (!_themeConfig.Themes.empty()) return _themeConfig.Themes.front();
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

bool G::HasRated() { return _settings && _settings->GetInt(C::SettingKeys::HasRated, 0) > 0; }

void G::AttachServices(Vesk::ProfileService* profile, Vesk::LeaderboardService* leaderboard, Vesk::AdService* ads) {
  _profileService = profile;
  _leaderboard = leaderboard;
  _adService = ads;
}

Engine::Routine G::StartOutsideServices(Sdk::GamesServices& games, Sdk::AdNetwork& ads) {
  OwnedLeaderboard() = std::make_unique<Vesk::LeaderboardService>(games);
  _leaderboard = OwnedLeaderboard().get();
  co_await _leaderboard->Init();
  OwnedAdService() = std::make_unique<Vesk::AdService>(ads);
  _adService = OwnedAdService().get();
  co_await _adService->Init(_config.GameData);
}
