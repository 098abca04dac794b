#include "app/game_app.h"

#include "content/gameplay_scene.h"
#include "engine/core/log.h"
#include "engine/platform/paths.h"
#include "game/services/c.h"
#include "game/services/g.h"
#include "game/utils/xrandom.h"

namespace App {

std::unique_ptr<GameApp> GameApp::Start(const GameOptions& options, std::string& error) {
  std::unique_ptr<GameApp> app(new GameApp(options.Screen));
  if (options.Seed) Utils::XRandom::Seed(*options.Seed);
  app->_seed = Utils::XRandom::CurrentSeed();

  Engine::Paths::Configure({C::AppName, options.DataDir, std::nullopt});
  if (std::string problem = Engine::Paths::EnsurePersistentDataDir(); !problem.empty()) {
    error = problem;
    return nullptr;
  }
  auto diagnostics = [](int level, const std::string& text) {
    Engine::Log::Write(level >= 2 ? Engine::LogLevel::Error : Engine::LogLevel::Warning, text);
  };
  app->_settings = std::make_unique<Engine::FileSettings>(
      std::filesystem::path(Engine::Paths::PersistentDataPath()) / "settings.txt", diagnostics);
  std::optional<Engine::Routine> init = G::Init(options.AssetDir, *app->_settings, app->_device, error);
  if (!init) return nullptr;

  app->_world = std::make_unique<Engine::World>();
  app->_world->SetScreenSize(options.Screen);
  // Start-up runs in the world's frames, to its end, before the first scene.
  for (Engine::RoutineHandle started = app->_world->Routines().Start(std::move(*init), nullptr); started;)
    app->RunFrames(1);
  Content::RegisterScenes(*app->_world);
  if (!app->_world->HasScene(options.FirstScene)) {
    error = "There is no scene named '" + options.FirstScene + "'.";
    return nullptr;
  }
  app->_world->LoadScene(options.FirstScene);
  return app;
}

GameApp::~GameApp() {
  _world.reset();
  G::Reset();
}

}  // namespace App
