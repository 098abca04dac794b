#pragma once
// The page going to the background and coming back. A hidden page may get no
// further frames and no pagehide, so page.js calls in synchronously from its
// visibilitychange and pagehide handlers, and the handler must save at once.
#include <functional>

namespace Engine::Web {

// paused: true when the page is hidden or being left, false when visible again.
// Repeated notices of the same state reach the handler once.
void SetPauseHandler(std::function<void(bool paused)> handler);
// Whether the page is hidden right now (the state the last notice gave).
bool PageHidden();

}  // namespace Engine::Web
