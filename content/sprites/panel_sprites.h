#pragma once
// The flat pieces the board and the interface are laid on: the launch strip's
// backing, the board's background, the empty slots, round buttons and the plain
// cover. All but the strip are white, to be tinted where they are used.
#include "engine/render/bitmap.h"

namespace Content {

// A translucent dark band with a light rim: reads on light and on dark boards alike.
Engine::Bitmap MakeStripBackground(int width, int height);
// A rounded panel of white.
Engine::Bitmap MakeRoundedPanel(int width, int height, float cornerFraction);
// A white pill with a darker lower lip, for buttons.
Engine::Bitmap MakePillButton(int width, int height);
// Opaque white everywhere.
Engine::Bitmap MakeSolid(int width, int height);

}  // namespace Content
