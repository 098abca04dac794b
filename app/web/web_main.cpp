// The browser build's entry point: starts the game in the page, feeds it the
// page's events each animation frame and draws it on the canvas. With ?manual
// the loop only draws, and window.upshot.command steps frames by hand.
#include <cstdio>
#include <deque>
#include <filesystem>
#include <memory>
#include <string>

#include <emscripten/emscripten.h>

#include "app/game_app.h"
#include "app/runner_protocol.h"
#include "app/web/board_sketch.h"
#include "engine/backends/web/web_canvas.h"
#include "engine/backends/web/web_events.h"
#include "engine/backends/web/web_file_mirror.h"
#include "engine/backends/web/web_lifecycle.h"
#include "engine/backends/web/web_loop.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "game/services/config_loader.h"

// The page-side halves are JavaScript, which the C++ formatter would break.
// clang-format off
EM_JS(int, upshot_manual_mode, (), { return UpshotPage.manual ? 1 : 0; });
EM_JS(void, upshot_report, (const char* name, double value), { UpshotPage.status[UTF8ToString(name)] = value; });
EM_JS(void, upshot_fail, (const char* sentence), { UpshotPage.fail(UTF8ToString(sentence)); });
// clang-format on

namespace {

// The font the page fetched into the module's files before start-up.
constexpr const char* kFontPath = "/fonts/DejaVuSans-Bold.ttf";
// Saves and settings: files in the module's memory, each kept in localStorage
// under this prefix and its name.
constexpr const char* kDataDir = "/data";
constexpr const char* kStoragePrefix = "upshot/";

struct Page {
  std::unique_ptr<App::GameApp> Game;
  std::unique_ptr<App::RunnerSession> Runner;
  Engine::Web::WebCanvas Canvas;
  std::unique_ptr<Engine::Web::WebFileMirror> Files;
  // Events drained from the page but kept for a later frame (see Frame).
  std::deque<Engine::Web::WebEvent> Waiting;
  bool Manual = false;
};

Page& ThePage() {
  static Page page;
  return page;
}

void Deliver(Engine::World& world, const Engine::Web::WebEvent& e) {
  using Kind = Engine::Web::WebEventKind;
  Engine::Input& input = world.GetInput();
  // The page counts from the top left; the game from the bottom left.
  const Engine::Vector2 at{e.X, static_cast<float>(world.ScreenSize().y) - e.Y};
  switch (e.Kind) {
    case Kind::PointerDown:
      input.QueuePress(at);
      break;
    case Kind::PointerMove:
      input.QueueMove(at);
      break;
    case Kind::PointerUp:
      input.QueueRelease(at);
      break;
    case Kind::PointerCancel:
      // A release far off the board ends the drag and shoots nothing.
      input.QueueRelease({-1e6f, -1e6f});
      break;
    case Kind::KeyDown:
      if (static_cast<Engine::Web::WebKey>(static_cast<int>(e.Value)) == Engine::Web::WebKey::Escape)
        input.QueueKeyDown(Engine::Key::Escape);
      break;
    case Kind::Focus:
    case Kind::Blur:
      world.SendApplicationFocus(e.Kind == Kind::Focus);
      break;
    case Kind::Resize:
      world.SetScreenSize({static_cast<int>(e.X), static_cast<int>(e.Y)});
      break;
    default:
      break;
  }
}

bool IsPointerChange(const Engine::Web::WebEvent& e) {
  using Kind = Engine::Web::WebEventKind;
  return e.Kind == Kind::PointerDown || e.Kind == Kind::PointerUp || e.Kind == Kind::PointerCancel;
}

// The game reads one press or release a frame: a tap quicker than a frame would
// otherwise press and release in the same frame and be lost. So a frame takes
// events up to its first press or release, and the next change waits a frame.
void DeliverOneFrame(Page& page, Engine::World& world) {
  for (const Engine::Web::WebEvent& e : Engine::Web::DrainWebEvents()) page.Waiting.push_back(e);
  bool changed = false;
  while (!page.Waiting.empty()) {
    const Engine::Web::WebEvent& e = page.Waiting.front();
    if (IsPointerChange(e)) {
      if (changed) break;
      changed = true;
    }
    Deliver(world, e);
    page.Waiting.pop_front();
  }
}

void Frame(double interval) {
  Page& page = ThePage();
  Engine::World& world = page.Game->World();
  // Runner requests step frames at the size the game started with; the page's size wins.
  world.SetScreenSize(Engine::Web::WebCanvas::BackingSize());
  DeliverOneFrame(page, world);
  if (!page.Manual && !Engine::Web::PageHidden()) world.Frame(interval);
  App::Web::DrawBoardSketch(world, page.Canvas);
  page.Canvas.Submit();
  page.Files->Sync();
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

int main() {
  Engine::Log::SetEcho(true);
  Page& page = ThePage();
  page.Manual = upshot_manual_mode() != 0;

  std::error_code error;
  const auto fontBytes = std::filesystem::file_size(kFontPath, error);
  if (error) Engine::Log::Warning("The page did not provide the font; text will not show.");
  upshot_report("fontBytes", error ? 0.0 : static_cast<double>(fontBytes));

  page.Files =
      std::make_unique<Engine::Web::WebFileMirror>(kDataDir, kStoragePrefix, [](int level, const std::string& text) {
        Engine::Log::Write(level >= 2 ? Engine::LogLevel::Error : Engine::LogLevel::Warning, text);
      });
  page.Files->Restore();

  App::GameOptions options;
  options.Screen = Engine::Web::WebCanvas::BackingSize();
  options.DataDir = kDataDir;
  options.AssetDir = Vesk::DefaultAssetDir();
  std::string problem;
  page.Game = App::GameApp::Start(options, problem);
  if (!page.Game) {
    upshot_fail(("The game could not start: " + problem).c_str());
    return 1;
  }
  page.Runner = std::make_unique<App::RunnerSession>(*page.Game);
  page.Files->Sync();  // what start-up changed (a damaged save moved aside)
  Engine::Web::SetPauseHandler([](bool paused) {
    static int notices = 0;
    ThePage().Game->World().SendApplicationPause(paused);
    ThePage().Files->Sync();  // now: a hidden page may never get another frame
    upshot_report("paused", paused ? 1 : 0);
    upshot_report("pauseNotices", ++notices);
  });
  Engine::Web::RunMainLoop(Frame);
}
