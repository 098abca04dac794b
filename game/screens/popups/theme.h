#pragma once
// The theme shop: every theme of the catalogue with its price. A tap buys an
// unowned theme when the rubies cover its price (it then reads "USE"), makes
// an owned one current and closes the shop, and does nothing on the current
// theme or when rubies are short. The board takes the new theme when it next
// draws its numbers.
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/core/scene_fields.h"
#include "game/framework/controller.h"

namespace Engine {
class Button;
class Label;
}  // namespace Engine

namespace UI {
class ThemeItem;
class ThemeList;
}  // namespace UI

namespace Scenes::Popups {

class Theme : public Engine::ComponentOf<Theme, Vesk::Controller> {
 public:
  // Scene data.
  Engine::Ref<Engine::Button> CloseBtn;
  Engine::Ref<UI::ThemeList> ThemeList;
  Engine::Ref<Engine::Label> RubyText;
  static constexpr auto SceneFields =
      Engine::Fields(Controller::SceneFields, &Theme::CloseBtn, &Theme::ThemeList, &Theme::RubyText);

  void OnShown(Vesk::DataPtr data) override;
  void OnHidden() override;
  // Closes the shop, as its close button does.
  void OnBack() override;

 private:
  void updateUI();
  void onCloseClick();
  void onThemeSelect(UI::ThemeItem* item);
  void showRubies();

  Engine::SubscriptionId _themeSelect = 0;
};

}  // namespace Scenes::Popups
