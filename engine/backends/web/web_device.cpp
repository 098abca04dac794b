#include "engine/backends/web/web_device.h"

#include <emscripten/emscripten.h>

#include "engine/desktop/url_open.h"

// The page-side halves are JavaScript, which the C++ formatter would break.
// clang-format off
EM_JS(void, upshot_vibrate, (int milliseconds), { UpshotPage.vibrate(milliseconds); });
EM_JS(void, upshot_open_url, (const char* address), { UpshotPage.openUrl(UTF8ToString(address)); });
// clang-format on

namespace Engine::Web {

// As short as a phone's default haptic tick.
void WebDevice::Vibrate() { upshot_vibrate(40); }

Status WebDevice::OpenUrl(const std::string& url) {
  const std::string address = WebAddressFor(url, Settings().StoreWebPage);
  if (address.empty()) return Status::Failure("Only web addresses (http or https) are opened, not \"" + url + "\".");
  upshot_open_url(address.c_str());
  return Done{};
}

}  // namespace Engine::Web
