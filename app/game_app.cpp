#include "app/game_app.h"

#include <chrono>

#include "app/process_state.h"
#include "content/first_scene.h"
#include "content/gameplay_scene.h"
#include "engine/core/log.h"
#include "engine/platform/paths.h"
#include "engine/tween/tween_manager.h"
#include "engine/tween/tween_random.h"
#include "game/framework/player_prefs.h"
#include "game/services/c.h"
#include "game/services/config_loader.h"
#include "game/services/g.h"

namespace App {

std::unique_ptr<GameApp> GameApp::Start(const GameOptions& options, std::string& error) {
  std::unique_ptr<GameApp> app(new GameApp());
  // The seed is always set here, never left to the generator's first use, so the
  // seed reported is the one that replays this run.
  app->_seed =
      options.Seed ? *options.Seed : static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
  ResetProcessState(app->_seed);

  Engine::Paths::Configure({C::AppName, options.DataDir, std::nullopt});
  if (std::string problem = Engine::Paths::EnsurePersistentDataDir(); !problem.empty()) {
    error = problem;
    return nullptr;
  }
  auto diagnostics = [](int level, const std::string& text) {
    Engine::Log::Write(level >= 2 ? Engine::LogLevel::Error : Engine::LogLevel::Warning, text);
  };
  app->_backend = options.MakeBackend(
      {options.Screen, Engine::Paths::PersistentDataPath(), Engine::Paths::TemporaryCachePath(), diagnostics});
  // Read here, so that a wrong file stops the start with one sentence; the
  // first scene starts the services with them (G.Init) in its frames.
  Vesk::LoadResult<Vesk::GameConfig> config = Vesk::LoadGameConfig(options.AssetDir);
  Vesk::LoadResult<Vesk::ThemeConfig> themes = Vesk::LoadThemeConfig(options.AssetDir);
  if (!config.Ok() || !themes.Ok()) {
    error = config.Ok() ? themes.Error : config.Error;
    return nullptr;
  }
  Vesk::PlayerPrefs::Use(&app->_backend->GetStorage().Settings());

  app->_world = std::make_unique<Engine::World>();
  app->_world->SetScreenSize(app->_backend->GetVideo().ScreenSize());
  app->_world->SetPixelDensity(app->_backend->GetVideo().PixelDensity());
  app->_world->Tweens().SetRandom(Engine::MakeSeededTweenRandom(TweenSeedFor(app->_seed)));
  app->_loop = std::make_unique<Engine::FrameLoop>(*app->_world, *app->_backend);
  Content::FirstSceneData first;
  first.Config = std::move(*config.Value);
  first.ThemeConfig = std::move(*themes.Value);
  first.Settings = &app->_backend->GetStorage().Settings();
  first.Device = &app->_backend->GetDevice();
  first.Audio = &app->_backend->GetAudio();
  Content::RegisterFirstScene(*app->_world, std::move(first));
  Content::RegisterScenes(*app->_world);
  if (!app->_world->HasScene(options.FirstScene)) {
    error = "There is no scene named '" + options.FirstScene + "'.";
    return nullptr;
  }
  app->_world->LoadScene(options.FirstScene);
  if (!(app->_cloud = CloudServices::Create(options.Cloud, Engine::Paths::PersistentDataPath(), error))) return nullptr;
  app->_cloud->Install(*app->_world);
  return app;
}

GameApp::~GameApp() {
  _loop.reset();
  _world.reset();
  _cloud.reset();  // its fetches and log may still reach the profile, which G::Reset removes
  // G and the stored settings hold the backend's settings and device: forget
  // them before they go.
  G::Reset();
  Vesk::PlayerPrefs::Use(nullptr);
}

}  // namespace App
