// The doors the browser tests drive the page through, linked into the tested
// site's program only: the runner's requests (window.upshot.command) and the
// engine's own software picture of the scene. The shipped page has neither.
#include <emscripten/emscripten.h>

#include <memory>
#include <string>

#include "app/runner_protocol.h"
#include "app/web/web_page.h"

// clang-format off
EM_JS(void, upshot_hand_software_frame, (int width, int height, const uint8_t* rgba), {
  UpshotPage.softwareFrame.last = { width, height, data: HEAPU8.slice(rgba, rgba + width * height * 4) };
});
// clang-format on

// window.upshot.command: one runner request in, its answer out (valid until the next call).
extern "C" EMSCRIPTEN_KEEPALIVE const char* upshot_web_command(const char* line) {
  static std::string answer;
  static std::unique_ptr<App::RunnerSession> runner;
  App::GameApp* game = WebPage::Game();
  if (!game) {
    answer = R"({"ok":false,"error":"The game has not started."})";
    return answer.c_str();
  }
  if (!runner) runner = std::make_unique<App::RunnerSession>(*game, WebPage::Push);
  bool quit = false;
  answer = runner->Handle(line ? line : "", quit).dump();
  return answer.c_str();
}

// The scene as it stands drawn by the engine's software renderer at the
// screen's size, handed to the page (UpshotPage.softwareFrame), so the browser
// tests can hold the canvas against the engine's own picture of the same frame.
extern "C" EMSCRIPTEN_KEEPALIVE void upshot_web_software_frame() {
  Engine::Graphics* graphics = WebPage::Graphics();
  if (!graphics) return;
  const Engine::Bitmap frame = graphics->RenderToBitmap(WebPage::Game()->World().ScreenSize());
  upshot_hand_software_frame(frame.width, frame.height, reinterpret_cast<const std::uint8_t*>(frame.pixels.data()));
}
