/*
 * Builds the backend a run is drawn on, headless or in an SDL window, from one BackendSetup. Both
 * makers give the backend a FolderStorage over the setup's data and cache folders and return it as
 * the engine's base type, or a failure with its reason. CheckDisplay looks only at the environment
 * and needs no backend.
 */
#include "app/backend_choice.h"

#include <cstdlib>

#include "engine/backends/headless/headless_backend.h"
#ifndef __EMSCRIPTEN__
#include "engine/backends/sdl/sdl_backend.h"
#endif
#include "engine/core/log.h"
#include "engine/files/folder_storage.h"

namespace App {

MadeBackend MakeHeadlessBackend(const BackendSetup& setup) {
  Engine::HeadlessOptions options;
  options.Screen = setup.Screen;
  options.Files = std::make_unique<Engine::FolderStorage>(setup.DataPath, setup.CachePath, setup.Diagnostics);
  // The options own the storage through a unique_ptr, so they can only be moved into the backend.
  return std::unique_ptr<Engine::Backend>(std::make_unique<Engine::HeadlessBackend>(std::move(options)));
}

MadeBackend MakeWindowBackend(const BackendSetup& setup) {
#ifdef __EMSCRIPTEN__
  (void)setup;
  return MadeBackend::Failure("The browser build draws on its page, not in a window.");
#else
  Engine::SdlOptions options;
  options.Window = setup.Screen;
  options.Files = std::make_unique<Engine::FolderStorage>(setup.DataPath, setup.CachePath, setup.Diagnostics);
  options.Warn = [](const std::string& text) { Engine::Log::Warning(text); };
  Engine::Result<std::unique_ptr<Engine::SdlBackend> > made = Engine::SdlBackend::Create(std::move(options));
  // The SDL error is passed on under the base type's Result, since the two Result types differ.
  if (!made) return MadeBackend::Failure(made.Error());
  return std::unique_ptr<Engine::Backend>(made.Take());
#endif
}

Engine::Status CheckDisplay() {
  auto set = [](const char* name) {
    const char* v = std::getenv(name);
    // A variable set to an empty string counts as unset, so DISPLAY="" alone still gives the
    // failure.
    return v && *v;
  };
  if (set("DISPLAY") || set("WAYLAND_DISPLAY")) return Engine::Done{};
  return Engine::Status::Failure(
      "No window can be opened here because there is no display (DISPLAY and WAYLAND_DISPLAY are unset); "
      "play through the headless runner instead with `upshot --headless` (one JSON request per line, see "
      "README.md).");
}

}  // namespace App
