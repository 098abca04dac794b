#pragma once
// The ad stand-in on screen: shows the banner's strip, or the full-screen placeholder of
// an interstitial or a rewarded video with its countdown, progress, close and skip, as
// the stand-in says. It only reads what the stand-in shows and presses Close or Skip.
// The screen itself is scene content, built with the game's interface kit.
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/graphic.h"
#include "stand_ins/ads/simulated_ad_network.h"

namespace Engine {
class World;
class GameObject;
}  // namespace Engine

namespace Sdk {

class AdOverlay : public Engine::ComponentOf<AdOverlay> {
 public:
  // Drawn above everything else of the game.
  static constexpr int kSortingOrder = 1000;

  SimulatedAdNetwork* Network = nullptr;  // not owned; lives for the process
  Engine::Ref<Engine::GameObject> Banner;
  Engine::Ref<Engine::GameObject> FullScreen;
  Engine::Ref<Engine::Label> Title;
  Engine::Ref<Engine::Label> Countdown;
  Engine::Ref<Engine::GameObject> ProgressBar;
  Engine::Ref<Engine::Image> ProgressFill;
  Engine::Ref<Engine::GameObject> CloseButton;
  Engine::Ref<Engine::GameObject> SkipButton;
  static constexpr auto SceneFields = Engine::Fields(
      &AdOverlay::Network, &AdOverlay::Banner, &AdOverlay::FullScreen, &AdOverlay::Title, &AdOverlay::Countdown,
      &AdOverlay::ProgressBar, &AdOverlay::ProgressFill, &AdOverlay::CloseButton, &AdOverlay::SkipButton);

  // After every update, so the frame that changed the ad shows the change.
  void LateUpdate() override;
  // The close and skip buttons' clicks.
  void PressClose();
  void PressSkip();
};

}  // namespace Sdk
