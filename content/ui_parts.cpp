/*
 * Assembles interface objects in two layers. UiNode, FillNode and SpanNode create an object and
 * set its UIRect; the other builders put labels, images and handlers on such nodes. TextButton and
 * IconButton only fill in a ButtonLook, which MakeButton turns into components, and SettingPanelAt
 * is composed of two SwitchAt calls. Icons and captions are sized as shares of the size passed in,
 * once, at build time.
 */
#include "content/ui_parts.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_rect.h"
#include "game/ui/setting_panel.h"
#include "game/ui/x_button.h"
#include "game/ui/x_toggle.h"

namespace Content {
using Engine::GameObject;
using Engine::World;

namespace {
constexpr float kCaptionShare = 0.4f;  // of a text button's height
constexpr float kIconShare = 0.6f;     // of an icon button's shorter side
constexpr float kSwitchIconShare = 0.7f;
}  // namespace

GameObject* UiNode(World& w, const std::string& name, GameObject* parent, const Place& place) {
  GameObject* o = w.CreateObject(name, parent);
  auto* rect = o->AddComponent<Engine::UIRect>();
  // With both anchors at one point the rect has no stretch, so SizeDelta is its whole size.
  rect->AnchorMin = rect->AnchorMax = place.Anchor;
  rect->SizeDelta = place.Size;
  rect->AnchoredPosition = place.Position;
  return o;
}

GameObject* FillNode(World& w, const std::string& name, GameObject* parent) {
  GameObject* o = w.CreateObject(name, parent);
  o->AddComponent<Engine::UIRect>()->Fill();
  return o;
}

GameObject* SpanNode(World& w, const std::string& name, GameObject* parent, Engine::Vector2 anchorMin,
                     Engine::Vector2 anchorMax) {
  GameObject* o = w.CreateObject(name, parent);
  auto* rect = o->AddComponent<Engine::UIRect>();
  rect->AnchorMin = anchorMin;
  rect->AnchorMax = anchorMax;
  // The anchors alone give the extent: from {0, 0} to {1, 0.5} the node covers the lower half of
  // its parent.
  rect->SizeDelta = {0, 0};
  return o;
}

Engine::Label* FillText(World& w, GameObject* parent, const std::string& text, float size, Engine::Color color) {
  // BuildWatchControls looks a button's caption up by the name "Label", so a new name here has to
  // be changed there too.
  auto* label = FillNode(w, "Label", parent)->AddComponent<Engine::Label>();
  label->Text = text;
  label->FontSize = size;
  label->Tint = color;
  return label;
}

Engine::Label* TextAt(World& w, const std::string& name, GameObject* parent, const Place& place,
                      const std::string& text, float size, Engine::Color color) {
  auto* label = UiNode(w, name, parent, place)->AddComponent<Engine::Label>();
  label->Text = text;
  label->FontSize = size;
  label->Tint = color;
  return label;
}

Engine::Image* ImageAt(World& w, const std::string& name, GameObject* parent, const Place& place,
                       const std::string& sprite, Engine::Color tint) {
  auto* image = UiNode(w, name, parent, place)->AddComponent<Engine::Image>();
  image->Sprite = sprite;
  image->Tint = tint;
  return image;
}

ButtonLook TextButton(Engine::Color tint, std::string text) {
  ButtonLook look;
  look.Sprite = "button_round";
  look.Tint = tint;
  look.Text = std::move(text);
  return look;
}

ButtonLook IconButton(Engine::Color tint, std::string icon) {
  ButtonLook look;
  look.Sprite = "board_background";
  look.Tint = tint;
  look.Icon = std::move(icon);
  return look;
}

// A button 118 high gets a caption of 47.2.
float CaptionSize(float buttonHeight) { return buttonHeight * kCaptionShare; }

// Expects a node that already has its rect: size is not applied to it, and only serves to scale
// the icon and the caption.
Engine::Button* MakeButton(World& w, GameObject* o, Engine::Vector2 size, const ButtonLook& look) {
  auto* image = o->AddComponent<Engine::Image>();
  image->Sprite = look.Sprite;
  image->Tint = look.Tint;
  auto* button = o->AddComponent<Engine::Button>();
  // After the button, which stays the handler that shows the press.
  o->AddComponent<UI::XButton>();
  if (!look.Icon.empty()) {
    float side = std::min(size.x, size.y) * kIconShare;
    // The icon lies over the button, so it is taken out of hit testing and the press reaches the
    // button's own image.
    ImageAt(w, "Icon", o, {{side, side}}, look.Icon)->RaycastTarget = false;
  }
  if (!look.Text.empty()) FillText(w, o, look.Text, CaptionSize(size.y));
  return button;
}

Engine::Button* ButtonAt(World& w, const std::string& name, GameObject* parent, const Place& place,
                         const ButtonLook& look) {
  return MakeButton(w, UiNode(w, name, parent, place), place.Size, look);
}

UI::XToggle* SwitchAt(World& w, const std::string& name, GameObject* parent, const Place& place,
                      const std::string& spriteOn, const std::string& spriteOff) {
  GameObject* o = UiNode(w, name, parent, place);
  // Awoken once its scene data is in place, wherever this is called from.
  const bool active = o->ActiveSelf();
  o->SetActive(false);
  auto* back = o->AddComponent<Engine::Image>();
  back->Sprite = "board_background";
  back->Tint = Palette::Other;
  auto* toggle = o->AddComponent<Engine::Toggle>();
  // Set without notifying, to match spriteOn, which the icon starts with.
  toggle->SetIsOnWithoutNotify(true);
  float side = std::min(place.Size.x, place.Size.y) * kSwitchIconShare;
  Engine::Image* icon = ImageAt(w, "Icon", o, {{side, side}}, spriteOn);
  icon->RaycastTarget = false;
  auto* xtoggle = o->AddComponent<UI::XToggle>();
  xtoggle->SetSceneData(toggle, icon, spriteOn, spriteOff, back);
  // Puts back the earlier state instead of forcing true, so a node that was inactive stays so.
  o->SetActive(active);
  return xtoggle;
}

UI::SettingPanel* SettingPanelAt(World& w, GameObject* parent, const Place& place) {
  GameObject* o = UiNode(w, "SettingPanel", parent, place);
  auto* group = o->AddComponent<Engine::CanvasGroup>();
  group->Alpha = 0;
  // Alpha alone would leave the invisible switches taking touches.
  group->BlocksRaycasts = false;
  auto* back = o->AddComponent<Engine::Image>();
  back->Sprite = "board_background";
  back->Tint = Palette::Shade;
  back->RaycastTarget = false;
  auto* panel = o->AddComponent<UI::SettingPanel>();
  panel->Group = group;
  // On a plate of 600 by 200 the switches are 160 square, 20 clear of the top and bottom, with
  // centres 150 left and right of the middle, the centre of each half.
  const float side = place.Size.y - 40;
  const float offset = place.Size.x / 4;
  panel->SoundToggle = SwitchAt(w, "SoundToggle", o, {{side, side}, {-offset, 0}}, "icon/sound_on", "icon/sound_off");
  panel->VibrateToggle =
      SwitchAt(w, "VibrateToggle", o, {{side, side}, {offset, 0}}, "icon/vibrate_on", "icon/vibrate_off");
  return panel;
}

}  // namespace Content
