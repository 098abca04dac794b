#pragma once
// Pressing an interface element by name through the engine's pointer, as a person would.
#include <string>

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/ui/ui_rect.h"

namespace SdkTest {

// Whether an active element of that name was there to press; two frames pass.
inline bool Click(Engine::World& world, const std::string& name, double frame = 1.0 / 60.0) {
  for (Engine::UIRect* rect : world.FindObjectsOfType<Engine::UIRect>()) {
    if (rect->Name() != name) continue;
    const Engine::Vector2 centre = rect->GetScreenRect().Center();
    world.GetInput().QueuePress(centre);
    world.Frame(frame);
    world.GetInput().QueueRelease(centre);
    world.Frame(frame);
    return true;
  }
  return false;
}

inline bool IsShown(Engine::World& world, const std::string& name) { return world.FindObject(name) != nullptr; }

}  // namespace SdkTest
