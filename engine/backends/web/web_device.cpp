#include "engine/backends/web/web_device.h"

#include <emscripten/emscripten.h>

EM_JS(void, upshot_vibrate, (int milliseconds), { UpshotPage.vibrate(milliseconds); });

namespace Engine::Web {

// As short as a phone's default haptic tick.
void WebDevice::Vibrate() { upshot_vibrate(40); }

}  // namespace Engine::Web
