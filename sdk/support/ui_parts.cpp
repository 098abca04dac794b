/*
 * Each builder makes a child object in the parent's own world, gives it a rectangle before its
 * graphic, and returns the component that callers go on to adjust. The button is composed from the
 * other two: a panel as its face, then a text child inside that panel.
 */
#include "sdk/support/ui_parts.h"

#include "engine/core/world.h"

namespace Sdk::Ui {

Engine::Image* Panel(Engine::GameObject* parent, const std::string& name, Engine::Vector2 anchorMin,
                     Engine::Vector2 anchorMax, Engine::Vector2 sizeDelta, Engine::Color tint) {
  Engine::GameObject* object = parent->GetWorld().CreateObject(name, parent);
  auto* rect = object->AddComponent<Engine::UIRect>();
  rect->AnchorMin = anchorMin;
  rect->AnchorMax = anchorMax;
  rect->SizeDelta = sizeDelta;
  auto* image = object->AddComponent<Engine::Image>();
  image->Tint = tint;
  return image;
}

Engine::Label* Text(Engine::GameObject* parent, const std::string& name, const std::string& text, float fontSize) {
  Engine::GameObject* object = parent->GetWorld().CreateObject(name, parent);
  object->AddComponent<Engine::UIRect>()->Fill();
  auto* label = object->AddComponent<Engine::Label>();
  label->Text = text;
  label->FontSize = fontSize;
  return label;
}

Engine::Button* LabelledButton(Engine::GameObject* parent, const std::string& name, const std::string& text,
                               Engine::Vector2 offset, Engine::Vector2 size) {
  // Both anchors sit at the middle of the parent, so size is the button's own extent and the
  // offset set next is measured from that middle.
  Engine::Image* image = Panel(parent, name, {0.5f, 0.5f}, {0.5f, 0.5f}, size, {0.95f, 0.95f, 0.95f, 1});
  image->gameObject()->GetComponent<Engine::UIRect>()->AnchoredPosition = offset;
  Text(image->gameObject(), "Label", text, 56)->Tint = {0.1f, 0.1f, 0.1f, 1};
  return image->gameObject()->AddComponent<Engine::Button>();
}

}  // namespace Sdk::Ui
