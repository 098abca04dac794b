#pragma once
// Names a texture made through a renderer backend, and how it is sampled
// when drawn at another size.
#include <cstdint>

namespace Engine {

using TextureId = std::uint32_t;
inline constexpr TextureId kNoTexture = 0;

enum class Sampling : std::uint8_t {
  Bilinear,  // smooth: generated shapes, glyphs, screen captures
  Nearest,   // blocky: pixel art, exact copies
};

}  // namespace Engine
