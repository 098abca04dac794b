#pragma once
// The ad stand-in on screen, in the interface toolkit's terms: a strip at the bottom for
// the banner, and a full-screen placeholder for an interstitial (a countdown, then a
// close button) or a rewarded video (a progress bar, a skip button, then a close
// button). The views only read what the stand-in shows and press Close or Skip.
// Button names, for the runner's clicks: "AdCloseBtn", "AdSkipBtn".
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/graphic.h"
#include "sdk/ads/simulated_ad_network.h"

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

  // After every update, so the frame that changed the ad shows the change.
  void LateUpdate() override;
  void RemapRefs(Engine::RefRemap& remap) override;
};

// Builds the overlay's canvas as a root object; the caller keeps it across scene loads.
AdOverlay* BuildAdOverlay(Engine::World& world, SimulatedAdNetwork& network);

}  // namespace Sdk
