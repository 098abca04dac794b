/*
 * Start ties the four buttons to private handlers, which pass the work on: play loads the gameplay
 * scene, theme opens a popup, the leaderboard goes to its service and the gear toggles the
 * settings panel. The back key instead starts a coroutine that opens the message box. Managers and
 * services are looked up at the moment of use, and a missing one turns the action into a no-op.
 */
#include "game/screens/menu.h"

#include <functional>

#include "engine/backend/device.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "game/framework/scene_manager.h"
#include "game/screens/popups/messagebox.h"
#include "game/services/c.h"
#include "game/services/g.h"
#include "game/services/leaderboard_service.h"
#include "game/ui/setting_panel.h"

namespace Scenes {
namespace {
void Connect(Engine::Button* button, std::function<void()> handler) {
  if (button) button->OnClick.Add(std::move(handler));
}
}  // namespace

std::string Menu::SceneName() const { return C::Scenes::Menu; }

void Menu::Start() {
  // Handlers keep a Ref and resolve it on each click, so a click that finds no menu does nothing.
  Engine::Ref<Menu> self(this);
  auto call = [self](void (Menu::*handler)()) {
    return [self, handler] {
      if (Menu* menu = self.Get()) (menu->*handler)();
    };
  };
  Connect(PlayBtn.Get(), call(&Menu::onPlayClicked));
  Connect(ThemeBtn.Get(), call(&Menu::onThemeClicked));
  Connect(LeaderboardBtn.Get(), call(&Menu::onLeaderboardClicked));
  Connect(SettingBtn.Get(), call(&Menu::onSettingClick));
  // Hidden until the gear shows it; hidden, its switches take no taps.
  if (UI::SettingPanel* panel = SettingPanel.Get()) panel->Init();
  // Once per process: the flag lives on the service, which outlives every menu.
  Vesk::LeaderboardService* leaderboard = G::Leaderboard();
  if (leaderboard && !leaderboard->IsAuthenticated() && !leaderboard->HasChecked) {
    // Set before the call, so a sign-in that fails or is still running is not started again by the
    // next menu.
    leaderboard->HasChecked = true;
    leaderboard->Authenticate([](bool) {});
  }
}

void Menu::OnBack() {
  if (_messageBoxComing) return;
  // Set before the routine starts, because the routine clears it.
  _messageBoxComing = true;
  StartCoroutine(showMessageBox(0));
}

Engine::Routine Menu::showMessageBox(float delay) {
  co_await Engine::WaitForSecondsRealtime{delay};
  // Cleared ahead of the manager check: returning early with it set would leave the back key dead.
  _messageBoxComing = false;
  Vesk::SceneManager* manager = Vesk::SceneManager::Instance();
  if (!manager) co_return;
  auto data = std::make_shared<Popups::Messagebox::Data>();
  data->OnYes = [] {
    if (Vesk::SceneManager* m = Vesk::SceneManager::Instance()) m->Close(true);
    // At once: the closing transition is not waited for.
    if (Engine::Device* device = G::Device()) device->Quit();
  };
  data->OnNo = [] {
    if (Vesk::SceneManager* m = Vesk::SceneManager::Instance()) m->Close(true);
  };
  manager->Popup(C::Scenes::Messagebox, true, data);
}

void Menu::onPlayClicked() {
  if (Vesk::SceneManager* manager = Vesk::SceneManager::Instance()) manager->Scene(C::Scenes::Gameplay);
}

void Menu::onThemeClicked() {
  if (Vesk::SceneManager* manager = Vesk::SceneManager::Instance()) manager->Popup(C::Scenes::Theme, true);
}

void Menu::onLeaderboardClicked() {
  if (Vesk::LeaderboardService* leaderboard = G::Leaderboard())
    leaderboard->ShowLeaderboard(G::Config().AndroidLeaderboardId);
}

void Menu::onSettingClick() {
  if (UI::SettingPanel* panel = SettingPanel.Get()) panel->Toggle();
}

}  // namespace Scenes
