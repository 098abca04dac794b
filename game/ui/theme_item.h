#pragma once
// One entry of the theme shop: the theme's name, thumbnail and colour, and
// its price with the ruby icon, or "USE" once owned, or "SELECTED" for the
// current theme. Tapping it tells whoever listens.
#include <optional>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/core/scene_fields.h"
#include "game/data/theme.h"

namespace Engine {
class Button;
class Image;
class Label;
}  // namespace Engine

namespace UI {

class ThemeItem : public Engine::ComponentOf<ThemeItem> {
 public:
  Engine::Event<ThemeItem*> OnThemeSelect;
  // Scene data.
  Engine::Ref<Engine::Button> Button;
  Engine::Ref<Engine::Label> Name;
  Engine::Ref<Engine::Image> PriceIcon;
  Engine::Ref<Engine::Label> PriceText;
  Engine::Ref<Engine::Image> Thumbnail;
  Engine::Ref<Engine::Image> Background;
  static constexpr auto SceneFields =
      Engine::Fields(&ThemeItem::Button, &ThemeItem::Name, &ThemeItem::PriceIcon, &ThemeItem::PriceText,
                     &ThemeItem::Thumbnail, &ThemeItem::Background);

  static constexpr const char* kUse = "USE";
  static constexpr const char* kSelected = "SELECTED";

  // The theme shown; null until set.
  const Data::Theme* Data() const { return _data ? &*_data : nullptr; }
  // Shows the theme at once.
  void SetData(const Data::Theme& theme);

  void Init();
  void OnHidden();
  // Shows the theme's current ownership and selection again.
  void Refresh() { updateUI(); }

 private:
  void onButtonClick();
  void updateUI();

  std::optional<Data::Theme> _data;
};

}  // namespace UI
