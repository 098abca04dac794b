// The browser build's entry point: starts the game on the web backend, draws
// it through the world's graphics on the canvas and runs one frame each
// animation frame. With ?manual the page runs no frame by itself, and
// window.upshot.command steps frames by hand (in the tested site, whose program
// also links web_test_doors.cpp); ?seed=N starts with the numbers of
// ./play --seed N, so a page stepped by hand draws the headless runner's frames.
#include <memory>
#include <string>
#include <vector>

#include <emscripten/emscripten.h>

#include "app/game_app.h"
#include "app/web/web_page.h"
#include "content/sounds/sound_bank.h"
#include "content/sprites/sprite_catalog.h"
#include "content/sprites/sprite_supply.h"
#include "engine/backends/web/web_backend.h"
#include "engine/backends/web/web_loop.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/platform/whole_file.h"
#include "engine/render/font.h"
#include "engine/render/graphics.h"
#include "game/services/config_loader.h"

// The page-side halves are JavaScript, which the C++ formatter would break.
// clang-format off
EM_JS(int, upshot_manual_mode, (), { return UpshotPage.manual ? 1 : 0; });
EM_JS(double, upshot_seed_param, (), { return UpshotPage.seed; });
EM_JS(void, upshot_report, (const char* name, double value), { UpshotPage.status[UTF8ToString(name)] = value; });
EM_JS(void, upshot_fail, (const char* sentence), { UpshotPage.fail(UTF8ToString(sentence)); });
EM_JS(void, upshot_ended, (), { UpshotPage.ended(); });
// clang-format on

namespace {
using Engine::Web::WebBackend;

// The font the page fetched into the module's files before start-up: the
// desktop's font cut to the characters the game shows.
constexpr const char* kFontPath = "/fonts/DejaVuSans-Bold.ttf";
// Saves and settings: files in the module's memory, each kept in localStorage
// under this prefix and its name.
constexpr const char* kDataDir = "/data";
constexpr const char* kStoragePrefix = "upshot/";

struct Page {
  WebBackend* Backend = nullptr;  // the game's
  std::unique_ptr<App::GameApp> Game;
  std::unique_ptr<Engine::Graphics> Graphics;
  std::unique_ptr<Content::SpriteSupply> Sprites;
  bool Manual = false;
  bool Ended = false;  // the game quit
  long long AnimationFrames = 0;
  int SoundsMade = 0;
  int PauseNotices = 0;
};

Page& ThePage() {
  static Page page;
  return page;
}

std::shared_ptr<const Engine::Font> PageFont() {
  const std::string read = Engine::ReadWholeFile(kFontPath).value_or("");
  std::vector<std::uint8_t> bytes(read.begin(), read.end());
  upshot_report("fontBytes", static_cast<double>(bytes.size()));
  auto font = Engine::Font::FromBytes(std::move(bytes));
  if (!font) Engine::Log::Warning("The page did not provide a readable font; text will not show.");
  return font;
}

// Start-up work that waits until the first frame is on screen, spread one
// piece an animation frame: the sounds (which can only play after a gesture
// anyway), then the pictures not shown yet.
void MakeOneLater(Page& page) {
  if (page.SoundsMade < Content::GameSoundCount()) {
    page.Backend->GetAudio().Load(page.SoundsMade + 1, Content::MakeGameSound(page.SoundsMade));
    ++page.SoundsMade;
    return;
  }
  if (page.Sprites->Done()) return;
  page.Sprites->SupplyNext();
  upshot_report("spritesLeft", static_cast<double>(page.Sprites->Remaining()));
}

void Frame(double interval) {
  Page& page = ThePage();
  WebBackend& backend = *page.Backend;
  if (++page.AnimationFrames > 1) MakeOneLater(page);
  if (!page.Manual && !backend.Hidden() && !page.Ended) {
    backend.SetNextInterval(interval);
    page.Game->Loop().RunFrame();
  }
  // The game's own quit: the page stays, saying so.
  if (!page.Ended && page.Game->Loop().QuitRequested()) {
    page.Ended = true;
    upshot_ended();
  }
  backend.GetStorage().Sync();
}

// The page's pause and resume, at once: the world hears it and storage is
// flushed before the handler that reported it returns.
void DeliverNow(const Engine::PlatformEvent& event) {
  Page& page = ThePage();
  page.Game->Loop().Deliver(event);
  if (event.Type != Engine::PlatformEventType::Pause) return;
  upshot_report("paused", event.On ? 1 : 0);
  upshot_report("pauseNotices", ++page.PauseNotices);
}

std::unique_ptr<Engine::Backend> MakeWebBackend(const App::BackendSetup& setup, std::string&) {
  auto storage =
      std::make_unique<Engine::Web::WebStorage>(setup.DataPath, setup.CachePath, kStoragePrefix, setup.Diagnostics);
  auto backend = std::make_unique<WebBackend>(std::move(storage));
  ThePage().Backend = backend.get();
  return backend;
}

}  // namespace

namespace WebPage {
App::GameApp* Game() { return ThePage().Game.get(); }
Engine::Graphics* Graphics() { return ThePage().Graphics.get(); }
void Push(Engine::PlatformEvent event) { ThePage().Backend->Push(std::move(event)); }
}  // namespace WebPage

int main() {
  Engine::Log::SetEcho(true);
  Page& page = ThePage();
  page.Manual = upshot_manual_mode() != 0;

  App::GameOptions options;
  options.Screen = Engine::Web::CanvasBackingSize();
  if (const double seed = upshot_seed_param(); seed >= 0) options.Seed = static_cast<std::uint64_t>(seed);
  options.DataDir = kDataDir;
  options.AssetDir = Vesk::DefaultAssetDir();
  options.MakeBackend = MakeWebBackend;
  options.SoundsInBackground = true;  // the page makes its sounds itself, a few a frame
  std::string problem;
  page.Game = App::GameApp::Start(options, problem);
  if (!page.Game) {
    upshot_fail(("The game could not start: " + problem).c_str());
    return 1;
  }
  Engine::World& world = page.Game->World();
  page.Graphics = std::make_unique<Engine::Graphics>(world, page.Backend->Renderer(), PageFont());
  // The services (and G's copy of the catalogue) start in the first scene's
  // frames; the pictures are supplied from the catalogue's file meanwhile.
  Vesk::LoadResult<Vesk::ThemeConfig> themes = Vesk::LoadThemeConfig(options.AssetDir);
  page.Sprites = std::make_unique<Content::SpriteSupply>(
      *page.Graphics, Content::SpriteCatalog::ForThemes(themes.Ok() ? *themes.Value : Vesk::ThemeConfig{}));
  world.OnRender = [](Engine::World& w) {
    Page& p = ThePage();
    p.Sprites->SupplyNamed(w);
    p.Graphics->RenderFrame();
  };

  page.Backend->SetDeliverNow(DeliverNow);
  page.Backend->GetStorage().Sync();  // what start-up changed (a damaged save moved aside)
  // Stepped by hand, the page still shows the scene as it stands.
  if (page.Manual) page.Graphics->RenderFrame();
  Engine::Web::RunMainLoop(Frame);
}
