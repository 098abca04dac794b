#include "engine/render/png.h"

#include <array>
#include <cstring>
#include <string_view>

#include "engine/files/whole_file.h"

#ifdef UPSHOT_HAVE_ZLIB
#include <zlib.h>
#endif

#ifndef UPSHOT_HAVE_ZLIB
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb/stb_image_write.h>
#endif
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#include <stb/stb_image.h>

namespace Engine {

#ifndef UPSHOT_HAVE_ZLIB
namespace {
void AppendBytes(void* context, void* data, int size) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(context);
  auto* bytes = static_cast<const std::uint8_t*>(data);
  out->insert(out->end(), bytes, bytes + size);
}
}  // namespace
#endif

#ifdef UPSHOT_HAVE_ZLIB
namespace {
void PutBigEndian(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

// Opens a chunk: its length is filled in by CloseChunk.
std::size_t OpenChunk(std::vector<std::uint8_t>& out, const char* type) {
  std::size_t start = out.size();
  PutBigEndian(out, 0);
  out.insert(out.end(), type, type + 4);
  return start;
}

void CloseChunk(std::vector<std::uint8_t>& out, std::size_t start) {
  auto length = static_cast<std::uint32_t>(out.size() - start - 8);
  for (int i = 0; i < 4; ++i)
    out[start + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(length >> (24 - 8 * i));
  uLong crc = crc32(0, out.data() + start + 4, static_cast<uInt>(length + 4));
  PutBigEndian(out, static_cast<std::uint32_t>(crc));
}
}  // namespace

// Rows filtered by "up" (each byte minus the one above it; the game's
// pictures are flat colours, where that compresses about as well as trying
// every filter per row) and streamed through zlib at its fastest level, one
// row at a time: a 1080 x 1920 screenshot encodes in a few milliseconds and
// never needs a second copy of the picture.
std::vector<std::uint8_t> EncodePng(const Bitmap& bitmap) {
  std::vector<std::uint8_t> out;
  if (bitmap.Empty()) return out;
  static constexpr std::array<std::uint8_t, 8> kSignature{137, 80, 78, 71, 13, 10, 26, 10};
  out.insert(out.end(), kSignature.begin(), kSignature.end());
  std::size_t header = OpenChunk(out, "IHDR");
  PutBigEndian(out, static_cast<std::uint32_t>(bitmap.width));
  PutBigEndian(out, static_cast<std::uint32_t>(bitmap.height));
  out.insert(out.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, filtered per row, not interlaced
  CloseChunk(out, header);

  z_stream z{};
  if (deflateInit(&z, Z_BEST_SPEED) != Z_OK) return {};
  const std::size_t stride = static_cast<std::size_t>(bitmap.width) * 4;
  std::vector<std::uint8_t> row(stride + 1);
  std::size_t data = OpenChunk(out, "IDAT");
  auto pump = [&](int flush) {
    int result = Z_OK;
    do {
      std::size_t at = out.size();
      out.resize(at + 65536);
      z.next_out = out.data() + at;
      z.avail_out = 65536;
      result = deflate(&z, flush);
      out.resize(out.size() - z.avail_out);
    } while (z.avail_out == 0 || (flush == Z_FINISH && result == Z_OK));
    return result;
  };
  const auto* pixels = reinterpret_cast<const std::uint8_t*>(bitmap.pixels.data());
  for (int y = 0; y < bitmap.height; ++y) {
    const std::uint8_t* current = pixels + static_cast<std::size_t>(y) * stride;
    row[0] = y == 0 ? 0 : 2;  // the first row has nothing above it: unfiltered
    if (y == 0) {
      std::memcpy(row.data() + 1, current, stride);
    } else {
      const std::uint8_t* above = current - stride;
      for (std::size_t i = 0; i < stride; ++i) row[i + 1] = static_cast<std::uint8_t>(current[i] - above[i]);
    }
    z.next_in = row.data();
    z.avail_in = static_cast<uInt>(row.size());
    pump(Z_NO_FLUSH);
  }
  int finished = pump(Z_FINISH);
  deflateEnd(&z);
  if (finished != Z_STREAM_END) return {};
  CloseChunk(out, data);
  CloseChunk(out, OpenChunk(out, "IEND"));
  return out;
}
#else
std::vector<std::uint8_t> EncodePng(const Bitmap& bitmap) {
  std::vector<std::uint8_t> out;
  if (bitmap.Empty()) return out;
  stbi_write_png_to_func(AppendBytes, &out, bitmap.width, bitmap.height, 4, bitmap.pixels.data(), bitmap.width * 4);
  return out;
}
#endif

std::optional<Bitmap> DecodePng(const std::vector<std::uint8_t>& bytes) {
  int w = 0, h = 0, channels = 0;
  // The final 4 asks for RGBA whatever the file holds; channels receives the file's own count and
  // is not needed.
  unsigned char* data = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels, 4);
  if (!data) return std::nullopt;
  Bitmap bitmap(w, h);
  std::memcpy(bitmap.pixels.data(), data, static_cast<std::size_t>(w) * h * 4);
  stbi_image_free(data);
  return bitmap;
}

Status WritePng(const Bitmap& bitmap, const std::string& path) {
  if (bitmap.Empty()) return Status::Failure("There is no picture to write.");
  std::vector<std::uint8_t> bytes = EncodePng(bitmap);
  return WriteWholeFile(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

}  // namespace Engine
