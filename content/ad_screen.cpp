/*
 * Builds the object tree that shows a test ad and hands its parts to one AdOverlay component.
 * BuildAdScreen hangs a banner strip and a full-screen panel from a root canvas, then stores in
 * the overlay's fields the objects it works on. The overlay gets the network's address, so the
 * network must outlive its use there.
 */
#include "content/ad_screen.h"

#include "content/ui_parts.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_rect.h"

namespace Content {
namespace {
using Engine::GameObject;

// A phone banner is about 50 density-independent pixels high: 150 on the 1080 × 1920 reference.
constexpr float kBannerHeight = 150;

Engine::Image* Plain(GameObject* o, Engine::Color tint) {
  auto* image = o->AddComponent<Engine::Image>();
  image->Tint = tint;
  return image;
}

// The text spans the parent's full width between two fractions of its height, so it follows the
// screen: 0.6 to 0.7 is 192 units on a canvas 1920 high.
Engine::Label* Line(Engine::World& w, const char* name, GameObject* parent, float from, float to, float size) {
  return FillText(w, SpanNode(w, name, parent, {0, from}, {1, to}), "", size);
}
}  // namespace

Sdk::AdOverlay* BuildAdScreen(Engine::World& w, Sdk::SimulatedAdNetwork& network) {
  GameObject* root = FillNode(w, "AdOverlay", nullptr);
  root->AddComponent<Engine::Canvas>()->SortingOrder = Sdk::AdOverlay::kSortingOrder;
  auto* overlay = root->AddComponent<Sdk::AdOverlay>();
  overlay->Network = &network;

  GameObject* banner = SpanNode(w, "AdBanner", root, {0, 0}, {1, 0});
  auto* strip = banner->GetComponent<Engine::UIRect>();
  // Both anchors lie on the bottom edge, so the width follows the screen and SizeDelta.y alone
  // sets the height; the pivot at 0 makes the strip grow upward.
  strip->SizeDelta = {0, kBannerHeight};
  strip->Pivot = {0.5f, 0};
  Plain(banner, Palette::AdPaper);
  FillText(w, banner, "Test ad - banner", 44, Palette::AdInk);
  overlay->Banner = banner;

  GameObject* full = FillNode(w, "AdFullScreen", root);
  Plain(full, Palette::AdScreen);  // takes every tap meant for the game beneath
  overlay->FullScreen = full;
  overlay->Title = Line(w, "Title", full, 0.6f, 0.7f, 96);
  overlay->Countdown = Line(w, "Countdown", full, 0.5f, 0.58f, 64);

  GameObject* track = SpanNode(w, "Progress", full, {0.1f, 0.42f}, {0.9f, 0.44f});
  Plain(track, Palette::AdTrack)->RaycastTarget = false;
  Engine::Image* fill = Plain(FillNode(w, "Fill", track), Palette::Gold);
  fill->RaycastTarget = false;
  fill->Type = Engine::ImageType::Filled;
  overlay->ProgressBar = track;
  overlay->ProgressFill = fill;

  Engine::Button* close = ButtonAt(w, "AdCloseBtn", full, {{420, 150}, {0, -500}}, TextButton(Palette::Plain, "Close"));
  close->OnClick.AddPersistent<&Sdk::AdOverlay::PressClose>(overlay);
  overlay->CloseButton = close->gameObject();
  Engine::Button* skip =
      ButtonAt(w, "AdSkipBtn", full, {{620, 150}, {0, -700}}, TextButton(Palette::Plain, "Skip (no reward)"));
  skip->OnClick.AddPersistent<&Sdk::AdOverlay::PressSkip>(overlay);
  overlay->SkipButton = skip->gameObject();

  // Run once by hand, and last, because the overlay's fields must be filled before its update
  // works on them.
  overlay->LateUpdate();
  return overlay;
}

}  // namespace Content
