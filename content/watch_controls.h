#pragma once
// The strip of controls laid over a run being watched: back, pause or play,
// 1x, 4x and skip to the end, along the bottom of the screen where the ad
// banner goes, above every other layer (the ads' too: a run watched again
// shows the game, not its ads). The strip takes no taps through the world: the run's own
// recorded taps pass through it to the game beneath, and whoever plays the
// run finds the viewer's taps on it with WatchControlAt.
#include <optional>

#include "engine/core/math.h"
#include "engine/core/object.h"

namespace Engine {
class Button;
class Label;
class World;
}  // namespace Engine

namespace Content {

enum class WatchControl { Back, PauseOrPlay, NormalSpeed, FastSpeed, SkipToEnd };

// Drawn over the ads' layer.
inline constexpr int kWatchLayerSortingOrder = 1100;

struct WatchControls {
  Engine::Ref<Engine::Button> Back, PauseOrPlay, NormalSpeed, FastSpeed, SkipToEnd;
  Engine::Ref<Engine::Label> PauseCaption;
};

// Builds the strip in `w`; it stays through the world's scene changes.
WatchControls BuildWatchControls(Engine::World& w);
// Shows the state: PLAY while paused (PAUSE otherwise), the speed playing lit.
void ShowWatchState(const WatchControls& controls, bool paused, int speed);
// The control under a screen point (pixels, origin at the bottom left).
std::optional<WatchControl> WatchControlAt(const WatchControls& controls, Engine::Vector2 point);

}  // namespace Content
