#pragma once
// PNG encoding and decoding of bitmaps (stb_image_write / stb_image), for
// screenshots, the share sheet and pixel tests.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/result.h"
#include "engine/render/bitmap.h"

namespace Engine {

std::vector<std::uint8_t> EncodePng(const Bitmap& bitmap);
std::optional<Bitmap> DecodePng(const std::vector<std::uint8_t>& bytes);
// Writes the bitmap as a PNG file; on failure, one sentence that says why.
Status WritePng(const Bitmap& bitmap, const std::string& path);

}  // namespace Engine
