#pragma once
// The software renderer's inner loops: rows of premultiplied RGBA pixels
// (one 32-bit word each, bytes R, G, B, A in memory order) filled, copied,
// tinted and blended "source over". SSE2 where the compiler offers it, plain
// C++ otherwise (the browser build).
#include <cstdint>
#include <cstring>

#include "engine/render/bitmap.h"

namespace Engine::PixelSpans {

// Target pixels are Rgba8 values; they are read and written as words only
// through these, which keeps the aliasing rules.
inline std::uint32_t Load(const Rgba8* p) {
  std::uint32_t v;
  std::memcpy(&v, p, sizeof v);
  return v;
}
inline void Store(Rgba8* p, std::uint32_t v) { std::memcpy(static_cast<void*>(p), &v, sizeof v); }

// Straight RGBA bytes to a premultiplied pixel word.
std::uint32_t Premultiply(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a);
// A premultiplied pixel word back to straight bytes.
void Unpremultiply(std::uint32_t pixel, std::uint8_t out[4]);

// Every channel of `pixel` times the matching channel of `tint`, over 255.
std::uint32_t Multiply(std::uint32_t pixel, std::uint32_t tint);
std::uint32_t Over(std::uint32_t dst, std::uint32_t src);

void Fill(Rgba8* dst, int n, std::uint32_t color);
void FillOver(Rgba8* dst, int n, std::uint32_t color);
void Copy(Rgba8* dst, const std::uint32_t* src, int n);
void CopyOver(Rgba8* dst, const std::uint32_t* src, int n);
void CopyTinted(Rgba8* dst, const std::uint32_t* src, int n, std::uint32_t tint);
void CopyTintedOver(Rgba8* dst, const std::uint32_t* src, int n, std::uint32_t tint);

}  // namespace Engine::PixelSpans
