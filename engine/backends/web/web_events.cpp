/*
 * Empties the page's queue in two calls, one for the number of events and one that copies them
 * into a buffer of that size, then unpacks four floats per event: kind, X, Y and Value.
 */
#include "engine/backends/web/web_events.h"

#include <emscripten/emscripten.h>

// The page-side halves are JavaScript, which the C++ formatter would break.
// clang-format off
EM_JS(int, upshot_events_pending, (), { return UpshotPage.input.pending(); });
EM_JS(int, upshot_events_drain, (float* out, int capacity),
      { return UpshotPage.input.drain(HEAPF32.subarray(out >> 2, (out >> 2) + capacity * 4), capacity); });
// clang-format on

namespace Engine::Web {

std::vector<WebEvent> DrainWebEvents() {
  std::vector<WebEvent> events;
  const int pending = upshot_events_pending();
  if (pending <= 0) return events;
  std::vector<float> packed(static_cast<size_t>(pending) * 4);
  const int count = upshot_events_drain(packed.data(), pending);
  events.reserve(static_cast<size_t>(count));
  // The count the drain returned sets the bound; event 2 starts at float 8.
  for (int i = 0; i < count; ++i) {
    const float* e = &packed[static_cast<size_t>(i) * 4];
    events.push_back({static_cast<WebEventKind>(static_cast<int>(e[0])), e[1], e[2], e[3]});
  }
  return events;
}

}  // namespace Engine::Web
