#include "content/menu_scene.h"

#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_rect.h"
#include "game/screens/menu.h"
#include "game/services/c.h"

namespace Content {
namespace {
using Engine::GameObject;
using Engine::World;

GameObject* TextNode(World& w, const char* name, GameObject* parent, const char* text, float size) {
  GameObject* o = w.CreateObject(name, parent);
  o->AddComponent<Engine::UIRect>()->Fill();
  auto* label = o->AddComponent<Engine::Label>();
  label->Text = text;
  label->FontSize = size;
  return o;
}

Engine::Button* BuildPlayButton(World& w, GameObject* canvas) {
  GameObject* play = w.CreateObject("PlayBtn", canvas);
  auto* rect = play->AddComponent<Engine::UIRect>();
  rect->SizeDelta = {520, 180};
  rect->AnchoredPosition = {0, -200};
  auto* image = play->AddComponent<Engine::Image>();
  image->Sprite = "button_round";
  image->Tint = {0.2f, 0.75f, 0.45f, 1};
  auto* button = play->AddComponent<Engine::Button>();
  TextNode(w, "Label", play, "PLAY", 72);
  return button;
}
}  // namespace

void BuildMenuScene(World& w) {
  GameObject* camera = w.CreateObject("Main Camera");
  camera->transform().SetLocalPosition({0, 0, -10});
  camera->AddComponent<Engine::Camera>();

  GameObject* canvas = w.CreateObject(C::Scenes::Menu);
  canvas->AddComponent<Engine::Canvas>();
  canvas->AddComponent<Engine::UIRect>()->Fill();
  auto* menu = canvas->AddComponent<Scenes::Menu>();

  GameObject* title = TextNode(w, "Title", canvas, "UPSHOT", 140);
  auto* titleRect = title->GetComponent<Engine::UIRect>();
  titleRect->AnchorMin = titleRect->AnchorMax = {0.5f, 0.5f};
  titleRect->SizeDelta = {900, 220};
  titleRect->AnchoredPosition = {0, 300};

  menu->PlayBtn = BuildPlayButton(w, canvas);
}

void RegisterMenuScene(World& world) {
  world.RegisterScene(C::Scenes::Menu, [](World& w) { BuildMenuScene(w); });
}

}  // namespace Content
