#pragma once
// The bursts left where numbers merge or are cleared: white, so the effect can take
// the tint of the cell it replaces, and fading out toward the edge.
#include "engine/render/bitmap.h"

namespace Content {

// A glowing ring with eight rays; fully transparent at and beyond its outer edge.
Engine::Bitmap MakeBurst(int width, int height);
// A small soft dot for sparks.
Engine::Bitmap MakeParticle(int width, int height);

}  // namespace Content
