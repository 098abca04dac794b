// The doors the browser tests drive the page through, linked into the tested
// site's program only: the runner's requests (window.upshot.command) and the
// engine's own software picture of the scene, and the sprites a frame draws.
// The shipped page has none of them.
#include <emscripten/emscripten.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "app/runner/runner_protocol.h"
#include "app/web/web_page.h"
#include "content/sprites/sprite_supply.h"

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
  if (!runner) {
    runner = std::make_unique<App::RunnerSession>(*game, WebPage::Push);
    runner->KeepRecording(WebPage::Recorder());
    App::RunnerSession* session = runner.get();
    WebPage::SetOutsideRequests([session] { return session->OutsideRequestUsed(); });
  }
  // A replay's frames come from its tape alone: requests that would run or
  // change the game are refused while one plays.
  if (WebPage::PlayingReplay()) {
    const nlohmann::json request = nlohmann::json::parse(line ? line : "", nullptr, false);
    const std::string name = request.is_object() && request.value("cmd", nlohmann::json()).is_string()
                                 ? request["cmd"].get<std::string>()
                                 : std::string();
    if (name != "state" && name != "profile") {
      answer = R"({"ok":false,"error":"A replay is playing: only state and profile requests are answered."})";
      return answer.c_str();
    }
  }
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

// Each sprite the next frame draws, by name: whether the graphics hold it and
// how many of its texels are not transparent, so the browser tests can tell a
// picture from the blank square drawn for a sprite nobody made.
extern "C" EMSCRIPTEN_KEEPALIVE const char* upshot_web_shown_sprites() {
  static std::string answer;
  Engine::Graphics* graphics = WebPage::Graphics();
  nlohmann::json sprites = nlohmann::json::array();
  if (graphics) {
    for (const std::string& name : Content::SpriteSupply::ShownNames(WebPage::Game()->World())) {
      const Engine::Sprite* sprite = graphics->Sprites().Find(name);
      const Engine::Bitmap* pixels = sprite ? graphics->TexturePixels(sprite->Texture) : nullptr;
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
