#pragma once
// Builds the theme shop's entries, one copy of the entry template per theme in
// catalogue order, and passes on which one was tapped. The entries live only
// while the shop is open.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/core/scene_fields.h"
#include "game/data/theme.h"

namespace Engine {
class GameObject;
}

namespace UI {

class ThemeItem;

class ThemeList : public Engine::ComponentOf<ThemeList> {
 public:
  // Scene data: the entry template and where the entries go.
  Engine::Ref<ThemeItem> ItemTemplate;
  Engine::Ref<Engine::GameObject> Parent;
  Engine::Event<ThemeItem*> OnThemeSelect;
  static constexpr auto SceneFields = Engine::Fields(&ThemeList::ItemTemplate, &ThemeList::Parent);

  // An entry's object is named this followed by its theme's id.
  static constexpr const char* kItemNamePrefix = "Theme_";

  void Init(const std::vector<Data::Theme>& data);
  // Destroys the entries.
  void OnHidden();

  // The live entries, in theme order.
  std::vector<ThemeItem*> Items() const;

 private:
  void onThemeSelect(ThemeItem* item);

  std::vector<Data::Theme> _data;
  std::vector<Engine::Ref<ThemeItem>> _items;
};

}  // namespace UI
