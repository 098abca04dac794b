/*
 * Turns a list of themes into entries made from one template and relays their taps: button, then
 * item, then this list's OnThemeSelect. Init only forgets earlier entries, while OnHidden destroys
 * them, so OnHidden must run before a second Init.
 */
#include "game/ui/theme_list.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "game/ui/theme_item.h"
#include "game/ui/vertical_layout.h"

namespace UI {

void ThemeList::Init(const std::vector<Data::Theme>& data) {
  _data = data;
  _items.clear();
  ThemeItem* itemTemplate = ItemTemplate.Get();
  if (!itemTemplate) return;
  Engine::Ref<ThemeList> self(this);
  for (const Data::Theme& theme : _data) {
    ThemeItem* item = world().Instantiate(itemTemplate, Parent.Get(), false);
    if (!item) continue;
    // Named after its theme, so that each entry can be found by name.
    item->gameObject()->SetName(std::string(kItemNamePrefix) + theme.Id);
    // The layout skips inactive children, so the copy must be active before Arrange runs below.
    item->gameObject()->SetActive(true);
    item->Init();
    item->SetData(theme);
    item->OnThemeSelect.Add([self](ThemeItem* tapped) {
      if (ThemeList* list = self.Get()) list->onThemeSelect(tapped);
    });
    _items.emplace_back(item);
  }
  // In place before anything is drawn or tapped.
  if (Engine::GameObject* parent = Parent.Get())
    if (auto* layout = parent->GetComponent<VerticalLayout>()) layout->Arrange();
}

void ThemeList::onThemeSelect(ThemeItem* item) {
  if (OnThemeSelect.HasSubscribers()) OnThemeSelect.Invoke(item);
}

void ThemeList::OnHidden() {
  for (Engine::Ref<ThemeItem>& ref : _items) {
    ThemeItem* item = ref.Get();
    if (!item) continue;
    // Destruction may take effect later, so the entry's button is disconnected first and no tap
    // gets through meanwhile.
    item->OnHidden();
    world().Destroy(item->gameObject());
  }
  _items.clear();
}

std::vector<ThemeItem*> ThemeList::Items() const {
  std::vector<ThemeItem*> out;
  // Entries that are gone are left out, so an index here may differ from the theme's index in
  // _data.
  for (const Engine::Ref<ThemeItem>& ref : _items)
    if (ThemeItem* item = ref.Get()) out.push_back(item);
  return out;
}

}  // namespace UI
