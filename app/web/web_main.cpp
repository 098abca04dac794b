// The browser build's entry point: starts the game on the web backend, draws
// it through the world's graphics on the canvas and runs one frame each
// animation frame. With ?manual the page runs no frame by itself, and
// window.upshot.command steps frames by hand; ?seed=N starts with the numbers
// of ./play --seed N, so a page stepped by hand draws the headless runner's frames.
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <emscripten/emscripten.h>
#include <nlohmann/json.hpp>

#include "app/game_app.h"
#include "app/runner_protocol.h"
#include "content/sounds/sound_bank.h"
#include "content/sprites/sprite_catalog.h"
#include "content/sprites/sprite_supply.h"
#include "engine/backends/web/web_backend.h"
#include "engine/backends/web/web_loop.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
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
EM_JS(void, upshot_hand_software_frame, (int width, int height, const uint8_t* rgba), {
  UpshotPage.softwareFrame.last = { width, height, data: HEAPU8.slice(rgba, rgba + width * height * 4) };
});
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
  std::unique_ptr<App::RunnerSession> Runner;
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
  std::ifstream in(kFontPath, std::ios::binary);
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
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

// window.upshot.command: one runner request in, its answer out (valid until the next call).
extern "C" EMSCRIPTEN_KEEPALIVE const char* upshot_web_command(const char* line) {
  static std::string answer;
  Page& page = ThePage();
  bool quit = false;
  answer = page.Runner ? page.Runner->Handle(line ? line : "", quit).dump()
                       : R"({"ok":false,"error":"The game has not started."})";
  return answer.c_str();
}

// The scene as it stands drawn by the engine's software renderer at the
// screen's size, handed to the page (UpshotPage.softwareFrame), so the browser
// tests can hold the canvas against the engine's own picture of the same frame.
extern "C" EMSCRIPTEN_KEEPALIVE void upshot_web_software_frame() {
  Page& page = ThePage();
  if (!page.Graphics) return;
  const Engine::Bitmap frame = page.Graphics->RenderToBitmap(page.Game->World().ScreenSize());
  upshot_hand_software_frame(frame.width, frame.height, reinterpret_cast<const std::uint8_t*>(frame.pixels.data()));
}

// Each sprite the next frame draws, by name: whether the graphics hold it and
// how many of its texels are not transparent, so the browser tests can tell a
// picture from the blank square drawn for a sprite nobody made.
extern "C" EMSCRIPTEN_KEEPALIVE const char* upshot_web_shown_sprites() {
  static std::string answer;
  Page& page = ThePage();
  nlohmann::json sprites = nlohmann::json::array();
  if (page.Graphics) {
    for (const std::string& name : Content::SpriteSupply::ShownNames(page.Game->World())) {
      const Engine::Sprite* sprite = page.Graphics->Sprites().Find(name);
      const Engine::Bitmap* pixels = sprite ? page.Graphics->TexturePixels(sprite->Texture) : nullptr;
      int opaque = 0;
      if (pixels) {
        const int x0 = static_cast<int>(sprite->Rect.x), y0 = static_cast<int>(sprite->Rect.y);
        for (int y = y0; y < y0 + static_cast<int>(sprite->Rect.h) && y < pixels->height; ++y)
          for (int x = x0; x < x0 + static_cast<int>(sprite->Rect.w) && x < pixels->width; ++x)
            opaque += pixels->At(x, y).a > 0;
      }
      sprites.push_back({{"name", name}, {"found", sprite != nullptr}, {"opaque", opaque}});
    }
  }
  answer = sprites.dump();
  return answer.c_str();
}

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

  page.Runner = std::make_unique<App::RunnerSession>(
      *page.Game, [](Engine::PlatformEvent event) { ThePage().Backend->Push(std::move(event)); });
  page.Backend->SetDeliverNow(DeliverNow);
  page.Backend->GetStorage().Sync();  // what start-up changed (a damaged save moved aside)
  // Stepped by hand, the page still shows the scene as it stands.
  if (page.Manual) page.Graphics->RenderFrame();
  Engine::Web::RunMainLoop(Frame);
}
