#pragma once
// The menu screen: play, the theme shop, the leaderboard and the settings
// panel. It asks the player to sign in to the leaderboard once per process,
// and turns the back key (Escape), with nothing over it, into a quit
// confirmation.
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/scene_fields.h"
#include "game/framework/controller.h"

namespace Engine {
class Button;
}

namespace UI {
class SettingPanel;
}

namespace Scenes {

class Menu : public Engine::ComponentOf<Menu, Vesk::Controller> {
 public:
  // Scene data.
  Engine::Ref<Engine::Button> PlayBtn;
  Engine::Ref<Engine::Button> ThemeBtn;
  Engine::Ref<Engine::Button> LeaderboardBtn;
  Engine::Ref<Engine::Button> SettingBtn;
  Engine::Ref<UI::SettingPanel> SettingPanel;
  static constexpr auto SceneFields = Engine::Fields(Vesk::Controller::SceneFields, &Menu::PlayBtn, &Menu::ThemeBtn,
                                                     &Menu::LeaderboardBtn, &Menu::SettingBtn, &Menu::SettingPanel);

  std::string SceneName() const override;

  void Start() override;
  // The bare menu asks to quit.
  void OnBack() override;

 private:
  Engine::Routine showMessageBox(float delay);
  void onSettingClick();
  void onLeaderboardClicked();
  void onThemeClicked();
  void onPlayClicked();

  // A confirmation on its way: a second key press before it opens adds no second one.
  bool _messageBoxComing = false;
};

}  // namespace Scenes
