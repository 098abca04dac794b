/*
 * Lays out the shared skeleton of a popup: a root template filling its parent, a dimmed backdrop
 * and a panel of the requested size. The backdrop and panel each get a canvas group, and the
 * chosen transition on the root is given both. The caller then adds its content to the panel and
 * passes the transition to its controller.
 */
#include "content/popup_frame.h"

#include "content/palette.h"
#include "content/ui_parts.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_rect.h"
#include "game/framework/bot_to_top_animation.h"
#include "game/framework/zoom_animation.h"

namespace Content {
namespace {
using Engine::GameObject;
using Engine::World;

constexpr float kBackdropOpacity = 0.7f;

// Returns the base pointer so that both arms of the conditional in MakePopupFrame have the same
// type; Animation needs Background and Panel members.
template <class Animation>
Vesk::SceneAnimation* Animate(GameObject* root, Engine::CanvasGroup* backdrop, Engine::CanvasGroup* panel) {
  auto* animation = root->AddComponent<Animation>();
  animation->Background = backdrop;
  animation->Panel = panel;
  return animation;
}
}  // namespace

PopupFrame MakePopupFrame(World& w, const std::string& name, Engine::Vector2 panelSize, PopupTransition transition) {
  PopupFrame frame;
  frame.Root = w.CreateTemplate(name);
  frame.Root->AddComponent<Engine::UIRect>()->Fill();

  GameObject* backdrop = FillNode(w, "Background", frame.Root);
  auto* dim = backdrop->AddComponent<Engine::CanvasGroup>();
  dim->Alpha = kBackdropOpacity;
  // Takes every tap that misses the panel, so nothing beneath is touched.
  backdrop->AddComponent<Engine::Image>()->Tint = {0, 0, 0, 1};

  frame.Panel = UiNode(w, "Panel", frame.Root, {panelSize});
  auto* panel = frame.Panel->AddComponent<Engine::CanvasGroup>();
  auto* look = frame.Panel->AddComponent<Engine::Image>();
  look->Sprite = "popup_panel";
  look->Tint = Palette::Panel;

  frame.Transition = transition == PopupTransition::Zoom ? Animate<Vesk::ZoomAnimation>(frame.Root, dim, panel)
                                                         : Animate<Vesk::BotToTopAnimation>(frame.Root, dim, panel);
  return frame;
}

}  // namespace Content
