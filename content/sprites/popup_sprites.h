#pragma once
// The pieces of the run's popups and the gameplay screen that the other sprite
// files do not draw: the pause sign. White, to be tinted where used.
#include "engine/render/bitmap.h"

namespace Content {

// Two upright rounded bars side by side.
Engine::Bitmap MakePauseIcon(int width, int height);

}  // namespace Content
