#pragma once
// Driving a started game past its first scene, for tests of the whole app:
// the frames until a screen has loaded, and the way from the menu into a run.
#include <gtest/gtest.h>

#include <string>

#include "app/game_app.h"
#include "content/first_scene.h"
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

// Frames until the first scene has handed over (to the menu, or to a saved
// run); the scene it handed over to, empty when it never does.
inline std::string RunUntilBooted(App::GameApp& app, int maxFrames = kBootFrames) {
  for (int frame = 0; frame <= maxFrames; ++frame) {
    const std::string& now = app.World().ActiveSceneName();
    if (!now.empty() && now != Content::kFirstScene) return now;
    app.RunFrames(1);
  }
  return {};
}

}  // namespace TestSupport
