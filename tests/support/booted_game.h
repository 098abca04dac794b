#pragma once
// Driving a started game past its first scene, for tests of the whole app:
// the frames until a screen has loaded, and the way from the menu into a run.
#include <gtest/gtest.h>

#include <string>

#include "app/game_app.h"
#include "engine/core/world.h"

namespace TestSupport {

// More than the first scene ever needs to start the services.
constexpr int kBootFrames = 600;

// Frames until `scene` is the scene loaded; false when it never is.
inline bool RunUntilScene(App::GameApp& app, const std::string& scene, int maxFrames = kBootFrames) {
  for (int frame = 0; frame < maxFrames; ++frame) {
    if (app.World().ActiveSceneName() == scene) return true;
    app.RunFrames(1);
  }
  return app.World().ActiveSceneName() == scene;
}

}  // namespace TestSupport
