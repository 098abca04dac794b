#pragma once
// The ribbon behind the new-best-score announcement: a gold band with folded,
// notched tails; the text is drawn over it.
#include "engine/render/bitmap.h"

namespace Content {

Engine::Bitmap MakeBanner(int width, int height);

}  // namespace Content
