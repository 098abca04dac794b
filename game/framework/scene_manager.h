#pragma once
// Switches the game's screens and stacks its popups. Screens are scenes
// loaded by name; popups open on top of the current screen and of each
// other, close top first, and each is made once from its template and kept,
// under the manager's object, for every later opening. Leaving a screen
// closes every popup at once.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "game/framework/controller.h"
#include "game/framework/data.h"
#include "game/framework/scene_animation.h"
#include "game/framework/singleton.h"

namespace Engine {
class CanvasGroup;
class GameObject;
}  // namespace Engine

namespace Vesk {

class SceneManager : public Singleton<SceneManager> {
 public:
  // Scene data, set while the first scene is built: one template per popup
  // (its object named as the popup), where the popups go (inside the
  // manager's object) and the toast element.
  void SetSceneData(std::vector<Engine::Ref<Controller>> popupTemplates, Engine::GameObject* root,
                    Engine::CanvasGroup* toast);

  // The popup on top; else the current screen's name; else "Empty".
  std::string Current() const;
  // Closes every popup, leaves the current screen and loads `name` (at the
  // start of the next frame).
  void Scene(const std::string& name);
  // Opens the popup on top: activated, OnActived, the show transition if
  // asked for and present, then OnShown.
  void Popup(const std::string& name, bool doAnimation, DataPtr data = nullptr);
  // Closes the top popup: the hide transition if asked for and present,
  // OnHidden, deactivated, OnDeactived, then `callback`. Nothing at all, not
  // even the callback, when no popup is open.
  void Close(bool doAnimation, Action callback = nullptr);
  // The back key: the outside services' own screens first (an ad, the
  // leaderboard, see SetOverlayBack), else the top popup, else the screen.
  // Read once a frame; tests and the runner may call it directly.
  void Back();
  // What answers the back key before the game does: true when it took the
  // key. Process-wide, like those screens; empty to forget it.
  static void SetOverlayBack(std::function<bool()> overlayBack);

  // Shows the toast for 2.8 s with `text` (long enough to read two lines);
  // nothing while one is showing.
  void Toast(const std::string& text);

  // The open popups, bottom first.
  const std::vector<std::string>& OpenPopups() const { return _currentPopups; }
  // The instance made for this popup so far, if any.
  Controller* FindPopup(const std::string& name) const;
  Controller* CurrentScene() const { return _currentScene.Get(); }

  static constexpr float kToastFadeTime = 0.15f;
  static constexpr float kToastHoldTime = 2.5f;

  void Awake() override;
  void Update() override;

 private:
  // A popup instance and the closings whose hide transition still runs.
  struct PendingHide {
    uint64_t token;
    Action callback;
  };
  struct PopupEntry {
    Engine::Ref<Controller> instance;
    uint64_t lastFinished = 0;  // when its closing steps last ran
    std::vector<PendingHide> pendingHides;
  };

  void sceneLoaded(const std::string& scene);
  void forceCloseAllPopups();
  void finishPendingHides();
  // The instance for `name`, made from its template at the first call. Null
  // when there is no template (logged) or the copy has no controller.
  Controller* loadScene(const std::string& name, bool& templateFound);
  void hideDone(const std::string& name, uint64_t token);
  void finishClose(PopupEntry& entry, const Action& callback);
  void placeToast(Engine::CanvasGroup& toast);

  std::vector<Engine::Ref<Controller>> _popupTemplates;
  Engine::Ref<Engine::GameObject> _root;
  Engine::Ref<Engine::CanvasGroup> _toast;
  std::optional<float> _toastRestY;  // its place as the scene data put it, read at its first showing
  std::vector<std::string> _currentPopups;
  std::map<std::string, PopupEntry> _popups;
  Engine::Ref<Controller> _currentScene;
  uint64_t _clock = 0;  // orders openings and closings

 public:
  static constexpr auto SceneFields =
      Engine::Fields(&SceneManager::_popupTemplates, &SceneManager::_root, &SceneManager::_toast);
};

}  // namespace Vesk
