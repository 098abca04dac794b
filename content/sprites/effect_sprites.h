#pragma once
// What the run shows when something happens: the bursts left where numbers merge
// or are cleared (white, so the effect can take the tint of the cell it replaces,
// and fading out toward the edge), and the ribbon of a new best score.
#include "engine/render/bitmap.h"

namespace Content {

// A glowing ring with eight rays; fully transparent at and beyond its outer edge.
Engine::Bitmap MakeBurst(int width, int height);
// A small soft dot for sparks.
Engine::Bitmap MakeParticle(int width, int height);

// The ribbon behind the new-best-score announcement: a gold band with folded,
// notched tails, in its own colours; the text is drawn over it.
Engine::Bitmap MakeBanner(int width, int height);

}  // namespace Content
