#pragma once
// What the run's popups do with their buttons: connect a handler when shown,
// drop every listener when hidden (a popup is reused), and the interstitial
// step several of them take before acting.
#include <functional>

#include "engine/core/object.h"
#include "engine/ui/button.h"

namespace Scenes::Popups {

inline void Connect(const Engine::Ref<Engine::Button>& button, std::function<void()> handler) {
  if (Engine::Button* b = button.Get()) b->OnClick.Add(std::move(handler));
}

inline void Disconnect(const Engine::Ref<Engine::Button>& button) {
  if (Engine::Button* b = button.Get()) b->OnClick.RemoveAll();
}

// Shows a loaded interstitial, or asks for one for next time; never waits for it.
void InterstitialStep();

}  // namespace Scenes::Popups
