#include "engine/backends/web/web_device.h"

#include <emscripten/emscripten.h>

// The page-side halves are JavaScript, which the C++ formatter would break.
// clang-format off
EM_JS(void, upshot_vibrate, (int milliseconds), { UpshotPage.vibrate(milliseconds); });
// clang-format on

namespace Engine::Web {

// As short as a phone's default haptic tick.
void WebDevice::Vibrate() { upshot_vibrate(40); }

}  // namespace Engine::Web
