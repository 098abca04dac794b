#include "engine/backends/web/web_loop.h"

#include <algorithm>
#include <cstdlib>

#include <emscripten/emscripten.h>

#include "engine/platform/frame_ticks.h"

namespace Engine::Web {
namespace {
struct Loop {
  std::function<void(double)> Frame;
  double LastMs = -1;
  FrameTicks Ticks;
};

void Step(void* argument) {
  auto* loop = static_cast<Loop*>(argument);
  const double now = emscripten_get_now();
  const double interval = loop->LastMs < 0 ? 1.0 / 60.0 : (now - loop->LastMs) / 1000.0;
  loop->LastMs = now;
  loop->Frame(loop->Ticks.Next(ClampFrameInterval(interval)));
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
  emscripten_set_main_loop_arg(Step, loop, 0, 1);
  std::abort();  // not reached: the call above unwinds to the page
}

}  // namespace Engine::Web
