#pragma once
// The tint an interactive element (button, toggle) gives its graphic in each
// state, multiplied into the graphic's own colour when drawn.
#include "engine/core/math.h"

namespace Engine {

struct SelectableColors {
  Color Normal{1, 1, 1, 1};
  Color Pressed{0.784f, 0.784f, 0.784f, 1};
  Color Disabled{0.784f, 0.784f, 0.784f, 0.502f};
};

}  // namespace Engine
