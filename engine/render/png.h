#pragma once
// PNG encoding and decoding of bitmaps (stb_image_write / stb_image), for
// screenshots, the share sheet and pixel tests.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/bitmap.h"

namespace Engine {

std::vector<std::uint8_t> EncodePng(const Bitmap& bitmap);
std::optional<Bitmap> DecodePng(const std::vector<std::uint8_t>& bytes);
// Writes the bitmap as a PNG file; on failure returns false and sets error to one sentence.
bool WritePng(const Bitmap& bitmap, const std::string& path, std::string* error = nullptr);

}  // namespace Engine
