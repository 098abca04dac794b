#include "engine/backends/web/web_lifecycle.h"

#include <emscripten/emscripten.h>

namespace Engine::Web {
namespace {
std::function<void(bool)>& Handler() {
  static std::function<void(bool)> handler;
  return handler;
}
bool& Hidden() {
  static bool hidden = false;
  return hidden;
}
}  // namespace

void SetPauseHandler(std::function<void(bool paused)> handler) { Handler() = std::move(handler); }
bool PageHidden() { return Hidden(); }

}  // namespace Engine::Web

// Called by page.js; repeated notifications of the same state are passed on once.
extern "C" EMSCRIPTEN_KEEPALIVE void upshot_web_pause(int paused) {
  bool& hidden = Engine::Web::Hidden();
  if (hidden == (paused != 0)) return;
  hidden = paused != 0;
  if (auto& handler = Engine::Web::Handler()) handler(hidden);
}
