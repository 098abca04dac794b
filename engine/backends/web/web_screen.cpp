#include "engine/backends/web/web_screen.h"

#include <emscripten/emscripten.h>

// The page-side halves are JavaScript, which the C++ formatter would break.
// clang-format off
EM_JS(int, upshot_canvas_width, (), { return UpshotPage.screen.backingWidth(); });
EM_JS(int, upshot_canvas_height, (), { return UpshotPage.screen.backingHeight(); });
EM_JS(double, upshot_canvas_ratio, (), { return UpshotPage.screen.ratio(); });
// clang-format on

namespace Engine::Web {

Vector2Int CanvasBackingSize() { return {upshot_canvas_width(), upshot_canvas_height()}; }
float CanvasPixelRatio() { return static_cast<float>(upshot_canvas_ratio()); }

}  // namespace Engine::Web
