#pragma once
// The ad stand-in's screen, built with the interface kit: a strip at the bottom for
// the banner, and a full-screen placeholder for an interstitial (a countdown, then a
// close button) or a rewarded video (a progress bar, a skip button, then a close
// button). Button names, for the runner's clicks: "AdCloseBtn", "AdSkipBtn".
#include "stand_ins/ads/ad_views.h"

namespace Engine {
class World;
}

namespace Content {

// A root object with its own canvas; the caller keeps it across scene loads.
Sdk::AdOverlay* BuildAdScreen(Engine::World& world, Sdk::SimulatedAdNetwork& network);

}  // namespace Content
