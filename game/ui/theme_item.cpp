/*
 * Fills one shop entry from its own copy of a theme and from the player's profile, and reports
 * taps through OnThemeSelect with itself as the argument. The profile is read only while the entry
 * is being filled, so after a purchase or a new selection Refresh must run for the price text to
 * follow.
 */
#include "game/ui/theme_item.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "game/services/g.h"
#include "game/services/profile_service.h"

namespace UI {

void ThemeItem::SetData(const Data::Theme& theme) {
  _data = theme;
  updateUI();
}

void ThemeItem::Init() {
  Engine::Ref<ThemeItem> self(this);
  if (Engine::Button* button = Button.Get())
    button->OnClick.Add([self] {
      if (ThemeItem* item = self.Get()) item->onButtonClick();
    });
}

void ThemeItem::OnHidden() {
  if (Engine::Button* button = Button.Get()) button->OnClick.RemoveAll();
}

void ThemeItem::onButtonClick() {
  if (OnThemeSelect.HasSubscribers()) OnThemeSelect.Invoke(this);
}

void ThemeItem::updateUI() {
  // Refresh before the first SetData changes nothing.
  if (!_data) return;
  const Data::Theme& theme = *_data;
  if (Engine::Label* name = Name.Get()) name->Text = theme.Name;
  if (Engine::Image* thumbnail = Thumbnail.Get()) thumbnail->Sprite = theme.Thumbnail;
  if (Engine::Image* background = Background.Get()) background->Tint = theme.BackgroundColor;
  const Vesk::ProfileService* profile = G::ProfileService();
  // Without a profile service the theme counts as not owned, so its price and icon show.
  const bool owned = profile && profile->HasTheme(theme.Id);
  if (Engine::Image* icon = PriceIcon.Get()) icon->gameObject()->SetActive(!owned);
  Engine::Label* price = PriceText.Get();
  if (!price) return;
  if (owned)
    price->Text = profile->CurrentTheme() == theme.Id ? kSelected : kUse;
  else
    price->Text = std::to_string(theme.Price);
}

}  // namespace UI
