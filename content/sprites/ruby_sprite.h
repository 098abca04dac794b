#pragma once
// The ruby, the game's soft currency: a cut red gem with lit facets and a sparkle,
// drawn in its own colours (it is not tinted).
#include "engine/render/bitmap.h"

namespace Content {

Engine::Bitmap MakeRuby(int width, int height);

}  // namespace Content
