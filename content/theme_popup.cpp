#include "content/theme_popup.h"

#include "content/popup_frame.h"
#include "content/ui_parts.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_rect.h"
#include "game/screens/popups/theme.h"
#include "game/services/c.h"
#include "game/ui/theme_item.h"
#include "game/ui/theme_list.h"
#include "game/ui/vertical_layout.h"

namespace Content {
namespace {
using Engine::GameObject;
using Engine::World;

constexpr Engine::Vector2 kCard{960, 1560};
constexpr Engine::Vector2 kEntry{880, 220};

// One entry: the theme's colour behind its thumbnail, and a light plate with
// its name and price, so the text reads on every theme.
UI::ThemeItem* BuildEntryTemplate(World& w) {
  GameObject* root = w.CreateTemplate("ThemeItem");
  auto* rect = root->AddComponent<Engine::UIRect>();
  rect->SizeDelta = kEntry;
  // A whole entry is one button, tinted by its theme when the list is filled.
  ButtonLook look;
  look.Sprite = "board_background";
  look.Tint = Palette::White;
  Engine::Button* button = MakeButton(w, root, kEntry, look);
  auto* item = root->AddComponent<UI::ThemeItem>();
  item->Button = button;
  item->Background = root->GetComponent<Engine::Image>();
  item->Thumbnail = ImageAt(w, "Thumbnail", root, {{180, 180}, {-320, 0}}, "");

  GameObject* plate =
      ImageAt(w, "Plate", root, {{600, 180}, {120, 0}}, "board_background", Palette::Plate)->gameObject();
  item->Name = TextAt(w, "Name", plate, {{360, 120}, {-100, 0}}, "", 60, Palette::Ink);
  item->PriceIcon = ImageAt(w, "PriceIcon", plate, {{70, 70}, {115, 0}}, "ruby");
  item->PriceText = TextAt(w, "PriceText", plate, {{160, 100}, {205, 0}}, "", 48, Palette::Ink);
  return item;
}
}  // namespace

Vesk::Controller* BuildThemePopup(World& w) {
  PopupFrame frame = MakePopupFrame(w, C::Scenes::Theme, kCard);
  auto* shop = AddPopupController<Scenes::Popups::Theme>(frame);
  GameObject* card = frame.Panel;

  TextAt(w, "Title", card, {{480, 140}, {-180, -90}, {0.5f, 1}}, "THEMES", 84);
  ImageAt(w, "RubyIcon", card, {{80, 80}, {-340, -90}, {1, 1}}, "ruby");
  // Beside the icon, so the balance's digits never run under it.
  shop->RubyText = TextAt(w, "RubyText", card, {{140, 100}, {-220, -90}, {1, 1}}, "0", 60);
  shop->CloseBtn =
      ButtonAt(w, "ThemeCloseBtn", card, {{110, 110}, {-75, -90}, {1, 1}}, IconButton(Palette::Close, "icon/close"));

  GameObject* items = UiNode(w, "Items", card, {{kCard.x, kCard.y - 200}, {0, -100}});
  auto* layout = items->AddComponent<UI::VerticalLayout>();
  layout->PaddingTop = 20;
  layout->Spacing = 30;
  auto* list = card->AddComponent<UI::ThemeList>();
  list->ItemTemplate = BuildEntryTemplate(w);
  list->Parent = items;
  shop->ThemeList = list;
  return shop;
}

}  // namespace Content
