#include "app/game_app.h"

#include <chrono>

#include "app/keyboard_aim.h"
#include "app/outside_services.h"
#include "app/process_state.h"
#include "app/run_seed.h"
#include "content/first_scene.h"
#include "content/scene_registry.h"
#include "content/screen_framework.h"
#include "game/framework/audio_player.h"
#include "game/gameplay/board_sounds.h"
#include "game/replay/daily_seed.h"
#include "game/replay/run_start.h"
#ifndef __EMSCRIPTEN__
#include "engine/backends/sdl/sdl_backend.h"
#endif
#include "engine/core/log.h"
#include "engine/files/paths.h"
#include "engine/tween/tween_manager.h"
#include "engine/tween/tween_random.h"
#include "game/framework/player_prefs.h"
#include "game/services/c.h"
#include "game/services/config_loader.h"
#include "game/services/g.h"

namespace App {

Engine::Result<std::unique_ptr<GameApp>> GameApp::Start(const GameOptions& options) {
  using Started = Engine::Result<std::unique_ptr<GameApp>>;
  std::unique_ptr<GameApp> app(new GameApp());
  // The seed is always set here, never left to the generator's first use, so the
  // seed reported is the one that replays this run.
  app->_seed =
      options.Seed ? *options.Seed : static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
  ResetProcessState(app->_seed);

  std::optional<std::filesystem::path> cacheDir = options.CacheDir;
  if (!cacheDir && options.DataDir) cacheDir = *options.DataDir / "cache";
  Engine::Paths::Configure({C::AppName, options.DataDir, cacheDir});
  if (const Engine::Status made = Engine::Paths::EnsurePersistentDataDir(); !made)
    return Started::Failure(made.Error());
  auto diagnostics = [](int level, const std::string& text) {
    Engine::Log::Write(level >= 2 ? Engine::LogLevel::Error : Engine::LogLevel::Warning, text);
  };
  MadeBackend backend = options.MakeBackend(
      {options.Screen, Engine::Paths::PersistentDataPath(), Engine::Paths::TemporaryCachePath(), diagnostics});
  if (!backend) return Started::Failure(backend.Error());
  app->_backend = backend.Take();
  // Read here, so that a wrong file stops the start with one sentence; the
  // first scene starts the services with them (G.Init) in its frames.
  Engine::Result<Vesk::GameConfig> config = Vesk::LoadGameConfig(options.AssetDir);
  Engine::Result<Vesk::ThemeConfig> themes = Vesk::LoadThemeConfig(options.AssetDir);
  if (!config.Ok() || !themes.Ok()) return Started::Failure(config.Ok() ? themes.Error() : config.Error());
  Vesk::PlayerPrefs::Use(&app->_backend->GetStorage().Settings());

  // Made first, so that the thread works while the rest starts.
  app->_sounds = std::make_unique<SoundLoader>();
  app->_world = std::make_unique<Engine::World>();
  app->_world->SetScreenSize(app->_backend->GetVideo().ScreenSize());
  app->_world->SetPixelDensity(app->_backend->GetVideo().PixelDensity());
  app->_world->Tweens().SetRandom(Engine::MakeSeededTweenRandom(TweenSeedFor(app->_seed)));
  app->_loop = std::make_unique<Engine::FrameLoop>(*app->_world, *app->_backend);
  app->_drawing = std::make_unique<GameDrawing>(*app->_world, app->_backend->GetVideo(),
                                                Content::SpriteCatalog::ForThemes(themes.Value()), options.DrawFrames);
  if (!options.SoundsInBackground) app->_sounds->Wait(app->_backend->GetAudio());
  Engine::Result<std::unique_ptr<OutsideServices>> outside =
      OutsideServices::Start(*app->_world, {.DataDir = Engine::Paths::PersistentDataPath(),
                                            .CacheDir = Engine::Paths::TemporaryCachePath(),
                                            .Seed = app->_seed,
                                            .AdsOption = options.AdsOption,
                                            .GamesServer = options.GamesServer,
                                            .AnswersAtFixedFrames = app->Headless() != nullptr});
  if (!outside) return Started::Failure(outside.Error());
  app->_outside = outside.Take();
  Content::FirstSceneData first;
  first.Config = std::move(config.Value());
  first.ThemeConfig = std::move(themes.Value());
  first.Settings = &app->_backend->GetStorage().Settings();
  first.Device = &app->_backend->GetDevice();
  first.Outside = {&app->_outside->StandIns().Games(), &app->_outside->StandIns().Ads()};
  // The sound loader (or the page, a few a frame) loads the clips themselves.
  first.Clips = Content::GameSoundTable();
  Content::RegisterFirstScene(*app->_world, std::move(first));
  // The board's sounds go through the game's audio player, which the first
  // scene makes and every later scene keeps.
  Engine::World* world = app->_world.get();
  Gameplay::SetBoardSoundHook([world, player = Engine::Ref<Vesk::AudioPlayer>()](const std::string& id) mutable {
    if (!player) player = world->FindObjectOfType<Vesk::AudioPlayer>();
    if (player) player->PlaySound(id);
  });
  Content::RegisterScenes(*app->_world);
  InstallKeyboardAim(*app->_world);
  app->_world->LoadScene(Content::kFirstScene);
  CloudOptions cloud = options.Cloud;
  // Replays need the outside answers at frames fixed by the inputs; a window keeps
  // drawing while a fetch is out instead.
  if (app->Headless()) cloud.AnswersAtFixedFrames = true;
  Engine::Result<std::unique_ptr<CloudServices>> services =
      CloudServices::Create(cloud, Engine::Paths::PersistentDataPath());
  if (!services) return Started::Failure(services.Error());
  app->_cloud = services.Take();
  app->_cloud->Install(*app->_world);
  if (options.ScoreServerReachability) app->_scoreServerReachability = options.ScoreServerReachability();
  app->StandIns().ScoreServer().UseReachability(app->_scoreServerReachability ? app->_scoreServerReachability.get()
                                                                              : &app->_cloud->Reachability());
  SeedRunsAsTheyStart(*app);
  Replay::SetToday(!options.Date.empty() ? options.Date
                   : app->Headless()     ? std::string(kHeadlessToday)
                                         : Replay::UtcDay(std::time(nullptr)));
  return Started(std::move(app));
}

bool GameApp::PushInput(const Engine::PlatformEvent& event) {
  if (Engine::HeadlessBackend* headless = Headless()) {
    headless->Push(event);
    return true;
  }
#ifndef __EMSCRIPTEN__
  if (auto* window = dynamic_cast<Engine::SdlBackend*>(_backend.get())) {
    window->Push(event);
    return true;
  }
#endif
  return false;
}

const Engine::Bitmap* GameApp::ScreenPixels() {
  if (Engine::HeadlessBackend* headless = Headless()) {
    const Engine::Bitmap& frame = headless->GetVideo().Frame();
    return frame.Empty() ? nullptr : &frame;
  }
#ifndef __EMSCRIPTEN__
  if (auto* window = dynamic_cast<Engine::SdlBackend*>(_backend.get())) {
    _windowCapture = window->GetVideo().ReadFrame();
    return _windowCapture.Empty() ? nullptr : &_windowCapture;
  }
#endif
  return nullptr;
}

bool GameApp::RunFrame() {
  _sounds->Poll(_backend->GetAudio());
  return _loop->RunFrame();
}

void GameApp::RunFrames(int n) {
  for (int i = 0; i < n && RunFrame(); ++i) {
  }
}

Sdk::StandIns& GameApp::StandIns() { return _outside->StandIns(); }

GameApp::~GameApp() {
  Gameplay::SetBoardSoundHook({});
  Replay::ResetRunStart();  // its hook seeds the runs of this app
  _loop.reset();
  _drawing.reset();
  _world.reset();
  _cloud.reset();  // its fetches and log may still reach the profile, which G::Reset removes
  // G and the stored settings hold the backend's settings and device: forget
  // them before they go. G's services go before the stand-ins they talk to.
  G::Reset();
  Vesk::PlayerPrefs::Use(nullptr);
  _outside.reset();
}

}  // namespace App
