#pragma once
// The application's icon (192 and 512 pixels for the browser's manifest): a number
// shot up toward an equal one, on the default theme's colours. Everything that
// matters lies inside the central circle that platforms may mask the icon to.
#include "engine/render/bitmap.h"

namespace Content {

Engine::Bitmap MakeAppIcon(int size);

}  // namespace Content
