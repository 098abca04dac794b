/*
 * Builds the pieces that popup templates are assembled from. BuildFrame comes first and makes the
 * root, backdrop and panel; AddTransition then hooks an animation to the canvas groups of those
 * two. The widget helpers place their objects through Rect and return the component that a
 * controller keeps a pointer to.
 */
#include "content/popups/popup_parts.h"

#include "engine/ui/ui_rect.h"
#include "game/framework/bot_to_top_animation.h"
#include "game/framework/zoom_animation.h"

namespace Content::PopupParts {
namespace {
using Engine::GameObject;
using Engine::Vector2;
using Engine::World;

// The backdrop's image is opaque black, so this group alpha alone sets how dark the screen behind
// becomes.
constexpr float kBackdropOpacity = 0.7f;
}  // namespace

GameObject* Rect(World& w, const std::string& name, GameObject* parent, Vector2 at, Vector2 size) {
  GameObject* o = w.CreateObject(name, parent);
  auto* rect = o->AddComponent<Engine::UIRect>();
  rect->AnchoredPosition = at;
  rect->SizeDelta = size;
  return o;
}

// Only the root is made as a template; backdrop and panel are ordinary children of it. Both get a
// canvas group because AddTransition fetches one from each.
Frame BuildFrame(World& w, const std::string& name, Vector2 panelSize) {
  Frame frame;
  frame.Root = w.CreateTemplate(name);
  frame.Root->AddComponent<Engine::UIRect>()->Fill();

  GameObject* backdrop = w.CreateObject("Background", frame.Root);
  backdrop->AddComponent<Engine::UIRect>()->Fill();
  backdrop->AddComponent<Engine::CanvasGroup>()->Alpha = kBackdropOpacity;
  // Takes every tap that misses the panel, so nothing under the popup answers.
  backdrop->AddComponent<Engine::Image>()->Tint = {0, 0, 0, 1};

  frame.Panel = Rect(w, "Panel", frame.Root, {0, 0}, panelSize);
  frame.Panel->AddComponent<Engine::CanvasGroup>();
  auto* back = frame.Panel->AddComponent<Engine::Image>();
  back->Sprite = "popup_panel";
  back->Tint = kPanel;
  return frame;
}

// Needs a frame from BuildFrame and a controller to receive the animation, which is added to the
// root. Any kind other than Zoom gets the slide.
void AddTransition(World& /*w*/, const Frame& frame, Vesk::Controller& controller, Transition kind) {
  // Found by name, so this string must stay the same as the one BuildFrame gives the backdrop.
  auto* backdrop = frame.Root->FindChild("Background")->GetComponent<Engine::CanvasGroup>();
  auto* panel = frame.Panel->GetComponent<Engine::CanvasGroup>();
  if (kind == Transition::Zoom) {
    auto* zoom = frame.Root->AddComponent<Vesk::ZoomAnimation>();
    zoom->Background = backdrop;
    zoom->Panel = panel;
    controller.SceneAnimation = zoom;
    return;
  }
  auto* slide = frame.Root->AddComponent<Vesk::BotToTopAnimation>();
  slide->Background = backdrop;
  slide->Panel = panel;
  controller.SceneAnimation = slide;
}

Engine::Label* Text(World& w, const std::string& name, GameObject* parent, const std::string& text, float fontSize,
                    Vector2 at, Vector2 size, Engine::Color tint) {
  auto* label = Rect(w, name, parent, at, size)->AddComponent<Engine::Label>();
  label->Text = text;
  label->FontSize = fontSize;
  label->Tint = tint;
  return label;
}

Engine::Image* Picture(World& w, const std::string& name, GameObject* parent, const std::string& sprite, Vector2 at,
                       Vector2 size, Engine::Color tint) {
  auto* image = Rect(w, name, parent, at, size)->AddComponent<Engine::Image>();
  image->Sprite = sprite;
  image->Tint = tint;
  return image;
}

// Image and button share one object, and the caption is a child stretched over it, so resizing the
// button carries its caption along.
Engine::Button* Button(World& w, const std::string& name, GameObject* parent, const std::string& text, Vector2 at,
                       Vector2 size, Engine::Color tint) {
  GameObject* o = Rect(w, name, parent, at, size);
  auto* image = o->AddComponent<Engine::Image>();
  image->Sprite = "button_round";
  image->Tint = tint;
  auto* button = o->AddComponent<Engine::Button>();
  GameObject* label = w.CreateObject("Label", o);
  label->AddComponent<Engine::UIRect>()->Fill();
  auto* caption = label->AddComponent<Engine::Label>();
  caption->Text = text;
  // The caption scales with the button's height: 170 tall gives 61.2, 120 tall gives 43.2.
  caption->FontSize = size.y * 0.36f;
  caption->Tint = kText;
  return button;
}

// The plain name goes to the object with the toggle and the row gets the "Row" suffix, so a search
// by name reaches the switch itself. Within the 620 wide row the label spans -300 to 60 and the
// track 110 to 290.
Engine::Toggle* Switch(World& w, const std::string& name, GameObject* parent, const std::string& text, Vector2 at) {
  constexpr Vector2 kTrack{180, 90};
  GameObject* row = Rect(w, name + "Row", parent, at, {620, 110});
  Text(w, "Label", row, text, 48, {-120, 0}, {360, 100});
  GameObject* o = Rect(w, name, row, {200, 0}, kTrack);
  auto* track = o->AddComponent<Engine::Image>();
  track->Sprite = "button_round";
  track->Tint = kPlain;
  auto* toggle = o->AddComponent<Engine::Toggle>();
  toggle->TargetGraphic = track;
  // 20 smaller than the track each way, 160 by 70, which leaves a rim of 10 all round.
  auto* knob = Picture(w, "On", o, "button_round", {0, 0}, kTrack - Vector2{20, 20}, kGo);
  // The knob lies over the track, so it gives up taps and leaves them to the object that holds the
  // toggle.
  knob->RaycastTarget = false;
  toggle->CheckGraphic = knob;
  return toggle;
}

}  // namespace Content::PopupParts
