#include "engine/render/png.h"

#include <cerrno>
#include <cstring>
#include <string_view>

#include "engine/platform/whole_file.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb/stb_image_write.h>
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#include <stb/stb_image.h>

namespace Engine {

namespace {
void AppendBytes(void* context, void* data, int size) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(context);
  auto* bytes = static_cast<const std::uint8_t*>(data);
  out->insert(out->end(), bytes, bytes + size);
}
}  // namespace

std::vector<std::uint8_t> EncodePng(const Bitmap& bitmap) {
  std::vector<std::uint8_t> out;
  if (bitmap.Empty()) return out;
  stbi_write_png_to_func(AppendBytes, &out, bitmap.width, bitmap.height, 4, bitmap.pixels.data(), bitmap.width * 4);
  return out;
}

std::optional<Bitmap> DecodePng(const std::vector<std::uint8_t>& bytes) {
  int w = 0, h = 0, channels = 0;
  unsigned char* data = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels, 4);
  if (!data) return std::nullopt;
  Bitmap bitmap(w, h);
  std::memcpy(bitmap.pixels.data(), data, static_cast<std::size_t>(w) * h * 4);
  stbi_image_free(data);
  return bitmap;
}

bool WritePng(const Bitmap& bitmap, const std::string& path, std::string* error) {
  auto fail = [&](std::string why) {
    if (error) *error = std::move(why);
    return false;
  };
  if (bitmap.Empty()) return fail("There is no picture to write.");
  std::vector<std::uint8_t> bytes = EncodePng(bitmap);
  if (!WriteWholeFile(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())))
    return fail("Cannot write " + path + ": " + std::strerror(errno) + ".");
  return true;
}

}  // namespace Engine
