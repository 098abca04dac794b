#include "app/game_app.h"

#include <chrono>

#include "app/outside_services.h"
#include "app/process_state.h"
#include "content/first_scene.h"
#include "content/gameplay_scene.h"
#include "engine/core/log.h"
#include "engine/platform/paths.h"
#include "engine/tween/tween_manager.h"
#include "engine/tween/tween_random.h"
#include "game/framework/player_prefs.h"
#include "game/services/c.h"
#include "game/services/g.h"

namespace App {

std::unique_ptr<GameApp> GameApp::Start(const GameOptions& options, std::string& error) {
  std::unique_ptr<GameApp> app(new GameApp());
  // The seed is always set here, never left to the generator's first use, so the
  // seed reported is the one that replays this run.
  app->_seed =
      options.Seed ? *options.Seed : static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
  ResetProcessState(app->_seed);

  std::optional<std::filesystem::path> cacheDir = options.CacheDir;
  if (!cacheDir && options.DataDir) cacheDir = *options.DataDir / "cache";
  Engine::Paths::Configure({C::AppName, options.DataDir, cacheDir});
  if (std::string problem = Engine::Paths::EnsurePersistentDataDir(); !problem.empty()) {
    error = problem;
    return nullptr;
  }
  auto diagnostics = [](int level, const std::string& text) {
    Engine::Log::Write(level >= 2 ? Engine::LogLevel::Error : Engine::LogLevel::Warning, text);
  };
  app->_backend = options.MakeBackend(
      {options.Screen, Engine::Paths::PersistentDataPath(), Engine::Paths::TemporaryCachePath(), diagnostics});
  if (auto problem =
          G::InitConfig(options.AssetDir, app->_backend->GetStorage().Settings(), app->_backend->GetDevice())) {
    error = *problem;
    return nullptr;
  }
  Vesk::PlayerPrefs::Use(&app->_backend->GetStorage().Settings());

  // The profile comes first: everything after it may read it.
  app->_profile = std::make_unique<Vesk::ProfileService>(
      C::FilePaths::GameData(), [](Vesk::LogLevel level, const std::string& text) {
        Engine::Log::Write(level == Vesk::LogLevel::Error     ? Engine::LogLevel::Error
                           : level == Vesk::LogLevel::Warning ? Engine::LogLevel::Warning
                                                              : Engine::LogLevel::Info,
                           text);
      });
  app->_profile->Load();
  G::AttachServices(app->_profile.get(), nullptr, nullptr);

  app->_world = std::make_unique<Engine::World>();
  app->_world->SetScreenSize(app->_backend->GetVideo().ScreenSize());
  app->_world->SetPixelDensity(app->_backend->GetVideo().PixelDensity());
  app->_world->Tweens().SetRandom(Engine::MakeSeededTweenRandom(TweenSeedFor(app->_seed)));
  Content::BuildFirstSceneObjects(*app->_world, app->_backend->GetAudio());
  app->_outside = OutsideServices::Start(*app->_world,
                                         {.DataDir = Engine::Paths::PersistentDataPath(),
                                          .CacheDir = Engine::Paths::TemporaryCachePath(),
                                          .Seed = app->_seed,
                                          .AdsOption = options.AdsOption},
                                         error);
  if (!app->_outside) return nullptr;
  Content::RegisterScenes(*app->_world);
  if (!app->_world->HasScene(options.FirstScene)) {
    error = "There is no scene named '" + options.FirstScene + "'.";
    return nullptr;
  }
  app->_world->LoadScene(options.FirstScene);
  app->_loop = std::make_unique<Engine::FrameLoop>(*app->_world, *app->_backend);
  return app;
}

Sdk::StandIns& GameApp::StandIns() { return _outside->StandIns(); }

GameApp::~GameApp() {
  _loop.reset();
  _world.reset();
  // G and the stored settings hold the backend's settings and device: forget
  // them before they go. G's services go before the stand-ins they talk to.
  G::Reset();
  Vesk::PlayerPrefs::Use(nullptr);
  _outside.reset();
}

}  // namespace App
