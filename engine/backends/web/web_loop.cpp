#include "engine/backends/web/web_loop.h"

#include <algorithm>
#include <cstdlib>

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include "engine/backend/frame_ticks.h"

namespace Engine::Web {
namespace {
// The page's hooks around each frame's work (it measures how long a frame takes).
EM_JS(void, upshot_frame_hook, (int after), {
  const hook = after ? Module.postMainLoop : Module.preMainLoop;
  if (hook) hook();
});

struct Loop {
  std::function<void(double)> Frame;
  double LastMs = -1;
  FrameTicks Ticks;
};

EM_BOOL Step(double /*frameTimeMs*/, void* argument) {
  auto* loop = static_cast<Loop*>(argument);
  const double now = emscripten_get_now();
  const double interval = loop->LastMs < 0 ? 1.0 / 60.0 : (now - loop->LastMs) / 1000.0;
  loop->LastMs = now;
  upshot_frame_hook(0);
  loop->Frame(loop->Ticks.Next(ClampFrameInterval(interval)));
  upshot_frame_hook(1);
  return EM_TRUE;  // ask for the next frame
}
}  // namespace

double ClampFrameInterval(double seconds) {
  if (!(seconds > 0)) return 0;  // NaN too
  return std::min(seconds, kMaxFrameInterval);
}

void RunMainLoop(std::function<void(double interval)> frame) {
  // Lives as long as the page: the loop never ends.
  auto* loop = new Loop;
  loop->Frame = std::move(frame);
  // The page's own animation frames rather than Emscripten's main loop, whose
  // script (fullscreen, pointer lock, preloading plugins) the page never uses.
  emscripten_request_animation_frame_loop(Step, loop);
  emscripten_exit_with_live_runtime();
  std::abort();  // not reached: the call above unwinds to the page
}

}  // namespace Engine::Web
