#include "engine/backends/web/web_renderer.h"

#include <cstddef>
#include <type_traits>

#include <emscripten/emscripten.h>

// page.js reads each command where it lies in memory: 13 four-byte words,
// the rectangles as floats, the colour as four bytes, then the texture id,
// the pie's two numbers and the clip's index; and each clip as 5 floats, its
// rectangle then its corners' radius. These pin that layout.
namespace {
using Engine::ClipRect;
using Engine::DrawCommand;
static_assert(std::is_standard_layout_v<DrawCommand>);
static_assert(sizeof(DrawCommand) == 52);
static_assert(offsetof(DrawCommand, dst) == 0 && offsetof(DrawCommand, src) == 16);
static_assert(offsetof(DrawCommand, color) == 32 && offsetof(DrawCommand, texture) == 36);
static_assert(offsetof(DrawCommand, fillAmount) == 40 && offsetof(DrawCommand, fillStart) == 44);
static_assert(offsetof(DrawCommand, clip) == 48);
static_assert(std::is_standard_layout_v<ClipRect> && sizeof(ClipRect) == 20);
static_assert(offsetof(ClipRect, rect) == 0 && offsetof(ClipRect, radius) == 16);
}  // namespace

// The page-side halves are JavaScript, which the C++ formatter would break.
// clang-format off
// sampling: 0 bilinear, 1 nearest, -1 as the texture had it.
EM_JS(void, upshot_texture_put, (int id, int width, int height, const uint8_t* rgba, int sampling), {
  UpshotPage.draw.putTexture(id, width, height, HEAPU8.subarray(rgba, rgba + width * height * 4), sampling);
});
EM_JS(void, upshot_texture_free, (int id), { UpshotPage.draw.freeTexture(id); });
EM_JS(void, upshot_draw_list, (int width, int height, const uint8_t* clear, const void* commands, int count,
                               const void* clips, int clipCount), {
  UpshotPage.draw.execute(HEAPU8.buffer, commands, count, width, height, HEAPU8.subarray(clear, clear + 4), clips,
                          clipCount);
});
// clang-format on

namespace Engine::Web {
namespace {
const std::uint8_t* Bytes(const Bitmap& pixels) { return reinterpret_cast<const std::uint8_t*>(pixels.pixels.data()); }
}  // namespace

TextureId WebRenderer::CreateTexture(const Bitmap& pixels, Sampling sampling) {
  const TextureId id = _next++;
  upshot_texture_put(static_cast<int>(id), pixels.width, pixels.height, Bytes(pixels),
                     sampling == Sampling::Nearest ? 1 : 0);
  return id;
}

void WebRenderer::UpdateTexture(TextureId texture, const Bitmap& pixels) {
  if (texture == kNoTexture || texture >= _next) return;
  // The page keeps the texture's sampling when it is given new pixels.
  upshot_texture_put(static_cast<int>(texture), pixels.width, pixels.height, Bytes(pixels), -1);
}

void WebRenderer::DestroyTexture(TextureId texture) {
  if (texture != kNoTexture) upshot_texture_free(static_cast<int>(texture));
}

void WebRenderer::Render(const DrawList& list) {
  const Rgba8 clear = list.clearColor;
  upshot_draw_list(list.size.x, list.size.y, reinterpret_cast<const std::uint8_t*>(&clear), list.commands.data(),
                   static_cast<int>(list.commands.size()), list.clips.data(), static_cast<int>(list.clips.size()));
}

}  // namespace Engine::Web
