#include "app/backend_choice.h"

#include "engine/backends/headless/headless_backend.h"
#include "engine/platform/folder_storage.h"

namespace App {

std::unique_ptr<Engine::Backend> MakeHeadlessBackend(const BackendSetup& setup) {
  Engine::HeadlessOptions options;
  options.Screen = setup.Screen;
  options.Files = std::make_unique<Engine::FolderStorage>(setup.DataPath, setup.CachePath, setup.Diagnostics);
  return std::make_unique<Engine::HeadlessBackend>(std::move(options));
}

}  // namespace App
