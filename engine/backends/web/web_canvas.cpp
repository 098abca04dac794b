/*
 * Encodes each drawing call as a command number followed by its arguments, all as floats in one
 * growing list. Nothing is drawn until Submit hands the list to the page, so the order of calls is
 * the order of the commands. Textures bypass the list: DestroyTexture reaches the page ahead of
 * queued commands that still name the texture.
 */
#include "engine/backends/web/web_canvas.h"

#include <emscripten/emscripten.h>

// The numbers of the commands; page.js reads the same ones.
namespace {
// Commands carry no length, so the number alone tells how many floats follow: 4 for OpClear and
// OpClip, 8 for OpRect, 13 for OpImage, 6 for OpTransform, none for OpUnclip.
enum Op : int { OpClear = 1, OpRect = 2, OpImage = 3, OpTransform = 4, OpClip = 5, OpUnclip = 6 };
}

// The page-side halves are JavaScript, which the C++ formatter would break.
// clang-format off
EM_JS(int, upshot_canvas_width, (), { return UpshotPage.screen.backingWidth(); });
EM_JS(int, upshot_canvas_height, (), { return UpshotPage.screen.backingHeight(); });
EM_JS(double, upshot_canvas_ratio, (), { return UpshotPage.screen.ratio(); });
EM_JS(int, upshot_texture_create, (int width, int height, const uint8_t* rgba),
      { return UpshotPage.draw.createTexture(width, height, HEAPU8.subarray(rgba, rgba + width * height * 4)); });
EM_JS(void, upshot_texture_destroy, (int texture), { UpshotPage.draw.destroyTexture(texture); });
// HEAPF32 counts in floats, so the byte address is divided by four: address 4096 is index 1024.
// The subarray is a view of the list, not a copy.
EM_JS(void, upshot_canvas_execute, (const float* commands, int count),
      { UpshotPage.draw.execute(HEAPF32.subarray(commands >> 2, (commands >> 2) + count)); });
// clang-format on

namespace Engine::Web {

Vector2Int WebCanvas::BackingSize() { return {upshot_canvas_width(), upshot_canvas_height()}; }
float WebCanvas::DevicePixelRatio() { return static_cast<float>(upshot_canvas_ratio()); }

int WebCanvas::CreateTexture(const Bitmap& bitmap) {
  // An empty bitmap gives 0, which DestroyTexture ignores.
  if (bitmap.Empty()) return 0;
  return upshot_texture_create(bitmap.width, bitmap.height, reinterpret_cast<const uint8_t*>(bitmap.pixels.data()));
}

void WebCanvas::DestroyTexture(int texture) {
  if (texture != 0) upshot_texture_destroy(texture);
}

void WebCanvas::push(std::initializer_list<float> values) { _commands.insert(_commands.end(), values); }

void WebCanvas::Clear(Rgba8 c) { push({OpClear, float(c.r), float(c.g), float(c.b), float(c.a)}); }

void WebCanvas::FillRect(const CanvasRect& r, Rgba8 c) {
  push({OpRect, r.X, r.Y, r.Width, r.Height, float(c.r), float(c.g), float(c.b), float(c.a)});
}

void WebCanvas::DrawImage(int texture, const CanvasRect& s, const CanvasRect& t, Rgba8 c) {
  // The id travels as a float, which is exact up to 16777216.
  push({OpImage, float(texture), s.X, s.Y, s.Width, s.Height, t.X, t.Y, t.Width, t.Height, float(c.r), float(c.g),
        float(c.b), float(c.a)});
}

void WebCanvas::SetTransform(float a, float b, float c, float d, float e, float f) {
  push({OpTransform, a, b, c, d, e, f});
}

void WebCanvas::PushClip(const CanvasRect& r) { push({OpClip, r.X, r.Y, r.Width, r.Height}); }
void WebCanvas::PopClip() { push({OpUnclip}); }

void WebCanvas::Submit() {
  upshot_canvas_execute(_commands.data(), static_cast<int>(_commands.size()));
  _commands.clear();
}

}  // namespace Engine::Web
