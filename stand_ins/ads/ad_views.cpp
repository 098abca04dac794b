/*
 * Redraws the ad screen from a fresh snapshot of the network on each LateUpdate and passes clicks
 * back to it, keeping no ad state of its own.
 */
#include "stand_ins/ads/ad_views.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace Sdk {
namespace {

void SetActive(const Engine::Ref<Engine::GameObject>& object, bool active) {
  if (object && object->ActiveSelf() != active) object->SetActive(active);
}

// Rounds up, so 4.2 shows as "5"; the small subtraction keeps 3.0000000001 at "3" instead of "4".
std::string WholeSeconds(double seconds) { return std::to_string(static_cast<int>(std::ceil(seconds - 1e-9))); }

}  // namespace

void AdOverlay::LateUpdate() {
  if (!Network) return;
  const AdShowing showing = Network->Showing();
  const bool fullScreen = showing.Kind == AdKind::Interstitial || showing.Kind == AdKind::Rewarded;
  SetActive(Banner, showing.BannerVisible);
  SetActive(FullScreen, fullScreen);
  // Without a full-screen ad the labels and buttons keep their last values; they are set again
  // when the next one is up.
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

void AdOverlay::PressClose() {
  if (Network) Network->Close();
}

void AdOverlay::PressSkip() {
  if (Network) Network->Skip();
}

}  // namespace Sdk
