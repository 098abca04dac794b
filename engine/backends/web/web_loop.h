#pragma once
// The browser's frame loop: the page's requestAnimationFrame, with the real
// interval between frames measured, clamped and run as whole ticks
// (engine/backend/frame_ticks.h).
#include <functional>

namespace Engine::Web {

// A frame after a long stall (a hidden tab, a debugger) counts as this long at most.
inline constexpr double kMaxFrameInterval = 1.0 / 3.0;

// The real interval clamped to [0, kMaxFrameInterval]; the first frame counts 1/60 s.
double ClampFrameInterval(double seconds);

// Calls frame once per animation frame with the clamped interval in seconds,
// whole ticks.
// Does not return: main ends, and the page keeps calling.
[[noreturn]] void RunMainLoop(std::function<void(double interval)> frame);

}  // namespace Engine::Web
