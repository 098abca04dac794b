// Writes the app's icon as a PNG at build time, for the browser's manifest: the
// game's own icon picture (content/sprites/app_icon). A host program the browser
// build runs. The engine's encoder is built for speed; every visitor downloads
// the icons, so their pixel data is compressed again here with zlib at its best.
// Usage: icon_tool SIZE OUT.png
#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "content/sprites/app_icon.h"
#include "engine/files/whole_file.h"
#include "engine/render/png.h"

namespace {

std::uint32_t ReadBigEndian(const std::uint8_t* at) {
  return (std::uint32_t{at[0]} << 24) | (std::uint32_t{at[1]} << 16) | (std::uint32_t{at[2]} << 8) | at[3];
}
void AppendBigEndian(std::vector<std::uint8_t>& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

// The same PNG with its image data (one IDAT chunk, as the engine writes it)
// deflated at zlib's best level; empty when the PNG is not laid out so.
std::vector<std::uint8_t> Recompressed(const std::vector<std::uint8_t>& png, std::size_t rawBytes) {
  constexpr std::size_t kSignatureAndHeader = 8 + 12 + 13;
  if (png.size() < kSignatureAndHeader + 12) return {};
  const std::uint8_t* chunk = png.data() + kSignatureAndHeader;
  const std::uint32_t length = ReadBigEndian(chunk);
  if (std::string(chunk + 4, chunk + 8) != "IDAT" || kSignatureAndHeader + 12 + length > png.size()) return {};
  std::vector<std::uint8_t> raw(rawBytes);
  uLongf rawLength = raw.size();
  if (uncompress(raw.data(), &rawLength, chunk + 8, length) != Z_OK) return {};
  std::vector<std::uint8_t> packed(compressBound(rawLength));
  uLongf packedLength = packed.size();
  if (compress2(packed.data(), &packedLength, raw.data(), rawLength, Z_BEST_COMPRESSION) != Z_OK) return {};
  std::vector<std::uint8_t> out(png.begin(), png.begin() + kSignatureAndHeader);
  AppendBigEndian(out, static_cast<std::uint32_t>(packedLength));
  const std::size_t typeAt = out.size();
  out.insert(out.end(), {'I', 'D', 'A', 'T'});
  out.insert(out.end(), packed.begin(), packed.begin() + static_cast<std::ptrdiff_t>(packedLength));
  AppendBigEndian(out,
                  static_cast<std::uint32_t>(crc32(0, out.data() + typeAt, static_cast<uInt>(out.size() - typeAt))));
  out.insert(out.end(), png.begin() + static_cast<std::ptrdiff_t>(kSignatureAndHeader + 12 + length), png.end());
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: icon_tool SIZE OUT.png\n");
    return 2;
  }
  const int size = std::atoi(argv[1]);
  if (size < 16 || size > 4096) {
    std::fprintf(stderr, "icon_tool: the size must be from 16 to 4096 pixels.\n");
    return 2;
  }
  const std::vector<std::uint8_t> png = Engine::EncodePng(Content::MakeAppIcon(size));
  // Each row: its filter byte and four bytes a pixel.
  const std::vector<std::uint8_t> smaller = Recompressed(png, static_cast<std::size_t>(size) * (size * 4 + 1));
  if (smaller.empty()) {
    std::fprintf(stderr, "icon_tool: the encoded icon is not laid out as expected.\n");
    return 1;
  }
  if (!Engine::WriteWholeFile(argv[2], std::string(smaller.begin(), smaller.end()))) {
    std::fprintf(stderr, "icon_tool: cannot write %s.\n", argv[2]);
    return 1;
  }
  return 0;
}
