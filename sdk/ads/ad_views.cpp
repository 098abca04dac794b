/*
 * Builds the placeholder ads as a tree of panels and keeps them in step with the simulated
 * network. The builder stores references to the parts that change, and LateUpdate takes one
 * snapshot from Showing per call and copies it into them. Control goes the other way only through
 * the two buttons, which call Close and Skip; the result becomes visible at the next LateUpdate.
 */
#include "sdk/ads/ad_views.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/ref_remap.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "sdk/support/ui_parts.h"

namespace Sdk {
namespace {

// A phone banner is about 50 density-independent pixels high: 150 on the 1080 × 1920 reference.
constexpr float kBannerHeight = 150;

// Skips null references and objects already in the wanted state, so calling it every frame causes
// no redundant switches.
void SetActive(const Engine::Ref<Engine::GameObject>& object, bool active) {
  if (object && object->ActiveSelf() != active) object->SetActive(active);
}

// Rounds up, so 4.2 s reads "5"; the small deduction keeps an inexact 3.0000000001 at "3" instead
// of "4".
std::string WholeSeconds(double seconds) { return std::to_string(static_cast<int>(std::ceil(seconds - 1e-9))); }

}  // namespace

void AdOverlay::LateUpdate() {
  if (!Network) return;
  const AdShowing showing = Network->Showing();
  const bool fullScreen = showing.Kind == AdKind::Interstitial || showing.Kind == AdKind::Rewarded;
  // BannerVisible is read rather than Kind, because Kind names the full-screen ad while one covers
  // the banner.
  SetActive(Banner, showing.BannerVisible);
  SetActive(FullScreen, fullScreen);
  // The full-screen parts keep their last content while hidden; the lines below renew it once an
  // ad is up.
  if (!fullScreen) return;
  const bool rewarded = showing.Kind == AdKind::Rewarded;
  if (Title) Title->Text = rewarded ? "Test video ad" : "Test ad";
  if (Countdown) {
    if (showing.CanClose)
      Countdown->Text = rewarded ? "Reward earned" : "";
    else
      Countdown->Text = (rewarded ? "Reward in " : "Close in ") + WholeSeconds(showing.SecondsLeft);
  }
  SetActive(ProgressBar, rewarded);
  if (ProgressFill) ProgressFill->SetFillAmount(static_cast<float>(showing.Progress));
  SetActive(CloseButton, showing.CanClose);
  SetActive(SkipButton, showing.CanSkip);
}

// Hands over every Ref the overlay holds, so a new Ref member needs a line here. Network is a
// plain pointer and is left alone.
void AdOverlay::RemapRefs(Engine::RefRemap& remap) {
  remap(Banner);
  remap(FullScreen);
  remap(Title);
  remap(Countdown);
  remap(ProgressBar);
  remap(ProgressFill);
  remap(CloseButton);
  remap(SkipButton);
}

AdOverlay* BuildAdOverlay(Engine::World& world, SimulatedAdNetwork& network) {
  Engine::GameObject* root = world.CreateObject("AdOverlay");
  root->AddComponent<Engine::Canvas>()->SortingOrder = AdOverlay::kSortingOrder;
  root->AddComponent<Engine::UIRect>()->Fill();
  auto* overlay = root->AddComponent<AdOverlay>();
  overlay->Network = &network;

  Engine::Image* banner = Ui::Panel(root, "AdBanner", {0, 0}, {1, 0}, {0, kBannerHeight}, {0.93f, 0.93f, 0.88f, 1});
  banner->gameObject()->GetComponent<Engine::UIRect>()->Pivot = {0.5f, 0};
  Ui::Text(banner->gameObject(), "Label", "Test ad - banner", 44)->Tint = {0.3f, 0.3f, 0.3f, 1};
  overlay->Banner = banner->gameObject();

  Engine::Image* screen = Ui::Panel(root, "AdFullScreen", {0, 0}, {1, 1}, {0, 0}, {0.08f, 0.08f, 0.1f, 1});
  Engine::GameObject* full = screen->gameObject();
  overlay->FullScreen = full;
  Engine::Image* titleBox = Ui::Panel(full, "Title", {0, 0.6f}, {1, 0.7f}, {0, 0}, {0, 0, 0, 0});
  titleBox->RaycastTarget = false;
  overlay->Title = Ui::Text(titleBox->gameObject(), "Label", "Test ad", 96);
  Engine::Image* countdownBox = Ui::Panel(full, "Countdown", {0, 0.5f}, {1, 0.58f}, {0, 0}, {0, 0, 0, 0});
  countdownBox->RaycastTarget = false;
  overlay->Countdown = Ui::Text(countdownBox->gameObject(), "Label", "", 64);

  Engine::Image* track = Ui::Panel(full, "Progress", {0.1f, 0.42f}, {0.9f, 0.44f}, {0, 0}, {0.3f, 0.3f, 0.3f, 1});
  track->RaycastTarget = false;
  Engine::Image* fill = Ui::Panel(track->gameObject(), "Fill", {0, 0}, {1, 1}, {0, 0}, {0.95f, 0.75f, 0.2f, 1});
  fill->RaycastTarget = false;
  fill->Type = Engine::ImageType::Filled;
  overlay->ProgressBar = track->gameObject();
  overlay->ProgressFill = fill;

  Engine::Button* close = Ui::LabelledButton(full, "AdCloseBtn", "Close", {0, -500}, {420, 150});
  // The handler holds network by reference, so the network must outlive the button. Close itself
  // refuses while a countdown or video is running, which is why its result can be ignored.
  close->OnClick.Add([&network] { network.Close(); });
  overlay->CloseButton = close->gameObject();
  Engine::Button* skip = Ui::LabelledButton(full, "AdSkipBtn", "Skip (no reward)", {0, -700}, {620, 150});
  skip->OnClick.Add([&network] { network.Skip(); });
  overlay->SkipButton = skip->gameObject();

  // Applies the current state at once; otherwise the parts would stay as built until the first
  // LateUpdate.
  overlay->LateUpdate();
  return overlay;
}

}  // namespace Sdk
