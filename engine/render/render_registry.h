#pragma once
// The world's cameras and world-space renderers that are enabled on active
// objects, kept as they are enabled and disabled, in creation order, so
// drawing a frame or finding the main camera scans nothing.
#include "engine/core/component_list.h"

namespace Engine {

struct RenderRegistry {
  ComponentList Cameras;
  ComponentList Sprites;  // SpriteRenderer
  ComponentList Texts;    // TextRenderer
  ComponentList Masks;    // SpriteMask
};

}  // namespace Engine
