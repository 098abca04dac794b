/*
 * Fills the shop from the theme catalogue and turns a tap on an item into a purchase, a change of
 * theme or nothing. OnShown connects the close button and the list, and OnHidden undoes both, so
 * listeners do not pile up over openings. The profile service holds the rubies, the owned themes
 * and the current one.
 */
#include "game/screens/popups/theme.h"

#include <string>

#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "game/framework/scene_manager.h"
#include "game/services/g.h"
#include "game/services/profile_service.h"
#include "game/ui/theme_item.h"
#include "game/ui/theme_list.h"

namespace Scenes::Popups {

void Theme::OnShown(Vesk::DataPtr /*data*/) {
  Engine::Ref<Theme> self(this);
  if (Engine::Button* close = CloseBtn.Get())
    close->OnClick.Add([self] {
      if (Theme* shop = self.Get()) shop->onCloseClick();
    });
  updateUI();
}

void Theme::updateUI() {
  if (UI::ThemeList* list = ThemeList.Get()) {
    list->Init(G::ThemeConfig().Themes);
    Engine::Ref<Theme> self(this);
    // The id is kept because OnHidden removes just this listener from the list's event.
    _themeSelect = list->OnThemeSelect.Add([self](UI::ThemeItem* item) {
      if (Theme* shop = self.Get()) shop->onThemeSelect(item);
    });
  }
  showRubies();
}

void Theme::showRubies() {
  const Vesk::ProfileService* profile = G::ProfileService();
  // Without a profile service the label shows 0.
  if (Engine::Label* rubies = RubyText.Get()) rubies->Text = std::to_string(profile ? profile->Ruby() : 0);
}

void Theme::OnHidden() {
  if (Engine::Button* close = CloseBtn.Get()) close->OnClick.RemoveAll();
  if (UI::ThemeList* list = ThemeList.Get()) {
    list->OnHidden();
    list->OnThemeSelect.Remove(_themeSelect);
  }
  _themeSelect = 0;
}

void Theme::OnBack() { onCloseClick(); }

void Theme::onCloseClick() {
  // The shop opens with its transition but always closes without one.
  if (Vesk::SceneManager* manager = Vesk::SceneManager::Instance()) manager->Close(false);
}

void Theme::onThemeSelect(UI::ThemeItem* item) {
  Vesk::ProfileService* profile = G::ProfileService();
  const Data::Theme* theme = item ? item->Data() : nullptr;
  if (!profile || !theme) return;
  // Tested before ownership; otherwise a tap on the current theme would select it again and close
  // the shop.
  if (profile->CurrentTheme() == theme->Id) return;
  if (profile->HasTheme(theme->Id)) {
    profile->SetCurrentTheme(theme->Id);
    onCloseClick();
    return;
  }
  // Short of rubies: nothing happens and nothing is said.
  if (profile->Ruby() < theme->Price) return;
  // A balance equal to the price is enough: 50 rubies buy a theme priced 50, 49 do not. Buying
  // does not select the theme; that takes another tap.
  profile->UseRuby(theme->Price);
  profile->AddTheme(theme->Id);
  item->Refresh();
  showRubies();
}

}  // namespace Scenes::Popups
