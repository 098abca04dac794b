/*
 * Sets up the device, starts the services and chooses the first screen. Awake starts init, which
 * raises _isInitFinish at its end; Start runs a second coroutine that checks the flag every frame
 * and then opens a scene. Without settings or a device init is not started, so the flag stays
 * false and no screen opens.
 */
#include "game/screens/startup.h"

#include "engine/core/log.h"
#include "game/framework/scene_manager.h"
#include "game/replay/run_start.h"
#include "game/services/c.h"
#include "game/services/g.h"
#include "game/services/profile_service.h"

namespace Scenes {

Engine::DeviceSettings Startup::DeviceChoices() {
  Engine::DeviceSettings settings;
  settings.TargetFrameRate = 60;
  settings.VSyncCount = 0;
  settings.NeverSleep = true;
  settings.MultiTouch = false;
  settings.FullScreen = false;
  // A desktop has no store app: the store's web page stands in for its link.
  settings.StoreWebPage = C::StoreWebAppDetails;
  return settings;
}

void Startup::Awake() {
  if (Device) Device->Apply(DeviceChoices());
  if (!Settings || !Device) {
    Engine::Log::Error("The first scene was built without the platform's settings and device; the game cannot start.");
    return;
  }
  StartCoroutine(init());
}

void Startup::Start() { StartCoroutine(waitForInit()); }

Engine::Routine Startup::init() {
  co_await G::Init(Config, ThemeConfig, *Settings, *Device, Outside);
  Vesk::ProfileService* profile = G::ProfileService();
  const std::optional<std::string>& current = profile->CurrentTheme();
  // A missing and an empty theme id are treated alike. The default is added to the owned themes
  // before it is made current.
  if (!current || current->empty()) {
    profile->AddTheme(ThemeConfig.Default);
    profile->SetCurrentTheme(ThemeConfig.Default);
  }
  co_await Engine::WaitEndOfFrame{};
  _isInitFinish = true;
}

Engine::Routine Startup::waitForInit() {
  while (!_isInitFinish) co_await Engine::WaitNextFrame{};
  const bool saved = G::ProfileService() && G::ProfileService()->HasSaved();
  // The whole "saved or StartsInRun" is the condition, since || binds tighter than ?:, so the menu
  // opens only when both are false.
  if (Vesk::SceneManager* manager = Vesk::SceneManager::Instance())
    manager->Scene(saved || Replay::StartsInRun() ? C::Scenes::Gameplay : C::Scenes::Menu);
}

}  // namespace Scenes
