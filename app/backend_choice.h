#pragma once
// Which backend a run is drawn on, picked once at start-up. The app is the only
// place that knows the concrete backends; the engine sees the contract.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/backend/backend.h"
#include "engine/core/math.h"
#include "engine/core/result.h"
#include "engine/files/stored_settings.h"

namespace App {

// What start-up has worked out before the backend exists.
struct BackendSetup {
  Engine::Vector2Int Screen{1080, 1920};
  std::string DataPath;
  std::string CachePath;
  Engine::SettingsDiagnostics Diagnostics;
};

// The backend, or the one sentence that says why it cannot start.
using MadeBackend = Engine::Result<std::unique_ptr<Engine::Backend>>;
using BackendFactory = std::function<MadeBackend(const BackendSetup&)>;

// No window, a fixed 1/60 s clock, files in the setup's folders.
MadeBackend MakeHeadlessBackend(const BackendSetup& setup);
// A desktop window of the setup's screen size in points, files in the setup's folders.
MadeBackend MakeWindowBackend(const BackendSetup& setup);

// Done when a display is there; otherwise why no window can be opened here, as one
// sentence for the player. Reads DISPLAY and WAYLAND_DISPLAY.
Engine::Status CheckDisplay();

}  // namespace App
