/*
 * Blends rows of premultiplied pixels, four at a time with SSE2 and singly otherwise. The row
 * functions pass Span4 a vector operation and a scalar one; Span4 loads, combines and stores the
 * pixels, using the scalar form for the remainder. Both forms must round alike, or a pixel's
 * colour would depend on its place in the row. Fill and Copy overwrite without blending and bypass
 * Span4.
 */
#include "engine/render/pixel_spans.h"

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace Engine::PixelSpans {
namespace {

// x / 255 rounded, exact for x in [0, 255 * 255].
inline std::uint32_t Div255(std::uint32_t x) { return (x + 128 + ((x + 128) >> 8)) >> 8; }

// With the low byte first in memory, i from 0 to 3 gives R, G, B, A.
inline std::uint32_t Channel(std::uint32_t p, int i) { return (p >> (8 * i)) & 0xFF; }

#if defined(__SSE2__)
// Pixels in 16-bit lanes, two to a register.
inline __m128i Div255x8(__m128i x) {
  // Gives the same result as Div255. The largest product, 65025, plus 128 still fits an unsigned
  // 16-bit lane. For 128 * 255 = 32640, 32768 * 257 >> 16 is 128.
  return _mm_mulhi_epu16(_mm_add_epi16(x, _mm_set1_epi16(128)), _mm_set1_epi16(257));
}
// Each pixel's alpha in all four of its lanes.
inline __m128i Alphas(__m128i px) { return _mm_shufflehi_epi16(_mm_shufflelo_epi16(px, 0xFF), 0xFF); }
inline __m128i Over8(__m128i d, __m128i s) {
  // A premultiplied channel is at most its alpha, so adding the destination's remaining share
  // stays within 255; the pack in Span4 saturates anything above.
  __m128i inv = _mm_sub_epi16(_mm_set1_epi16(255), Alphas(s));
  return _mm_add_epi16(s, Div255x8(_mm_mullo_epi16(d, inv)));
}
inline __m128i Mul8(__m128i a, __m128i b) { return Div255x8(_mm_mullo_epi16(a, b)); }
inline __m128i Splat16(std::uint32_t color) {
  return _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(color)), _mm_setzero_si128());
}

// Runs vec over four pixels at a time (as two registers of 16-bit lanes)
// and scalar over the rest.
template <class Vec, class Scalar>
inline void Span4(Rgba8* dst, const std::uint32_t* src, int n, Vec vec, Scalar scalar) {
  // A null src means the operation ignores its source, as in fills. The loads and stores are
  // unaligned because rows may start at any pixel. For n = 10, two vector rounds cover eight
  // pixels and the scalar loop the last two.
  const __m128i zero = _mm_setzero_si128();
  int i = 0;
  for (; i + 4 <= n; i += 4) {
    __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
    __m128i s = src ? _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i)) : zero;
    __m128i lo = vec(_mm_unpacklo_epi8(d, zero), _mm_unpacklo_epi8(s, zero));
    __m128i hi = vec(_mm_unpackhi_epi8(d, zero), _mm_unpackhi_epi8(s, zero));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_packus_epi16(lo, hi));
  }
  for (; i < n; ++i) Store(dst + i, scalar(Load(dst + i), src ? src[i] : 0));
}
#else
// The vector operation is ignored here, so callers pass a plain 0 for it.
template <class Vec, class Scalar>
inline void Span4(Rgba8* dst, const std::uint32_t* src, int n, Vec, Scalar scalar) {
  for (int i = 0; i < n; ++i) Store(dst + i, scalar(Load(dst + i), src ? src[i] : 0));
}
#endif

}  // namespace

std::uint32_t Premultiply(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
  return Div255(r * a) | Div255(g * a) << 8 | Div255(b * a) << 16 | std::uint32_t{a} << 24;
}

// Adding a / 2 rounds to nearest: channel 64 at alpha 128 gives (16320 + 64) / 128 = 128. Alpha 0
// holds no colour to recover, so it yields zeros.
void Unpremultiply(std::uint32_t p, std::uint8_t out[4]) {
  std::uint32_t a = Channel(p, 3);
  out[3] = static_cast<std::uint8_t>(a);
  for (int i = 0; i < 3; ++i)
    out[i] = a == 0 ? 0 : static_cast<std::uint8_t>(std::min<std::uint32_t>(255, (Channel(p, i) * 255 + a / 2) / a));
}

std::uint32_t Multiply(std::uint32_t p, std::uint32_t t) {
  std::uint32_t out = 0;
  for (int i = 0; i < 4; ++i) out |= Div255(Channel(p, i) * Channel(t, i)) << (8 * i);
  return out;
}

// For d = 200 under a channel of 64 with alpha 128: 200 * 127 / 255 rounds to 100, and the sum is
// 164.
std::uint32_t Over(std::uint32_t d, std::uint32_t s) {
  std::uint32_t inv = 255 - Channel(s, 3);
  std::uint32_t out = 0;
  for (int i = 0; i < 4; ++i)
    out |= std::min<std::uint32_t>(255, Channel(s, i) + Div255(Channel(d, i) * inv)) << (8 * i);
  return out;
}

void Fill(Rgba8* dst, int n, std::uint32_t color) {
  for (int i = 0; i < n; ++i) Store(dst + i, color);
}

void Copy(Rgba8* dst, const std::uint32_t* src, int n) {
  // The guard keeps a negative n from becoming a huge size_t.
  if (n > 0) std::memcpy(static_cast<void*>(dst), src, static_cast<std::size_t>(n) * sizeof(std::uint32_t));
}

void FillOver(Rgba8* dst, int n, std::uint32_t color) {
#if defined(__SSE2__)
  const __m128i c = Splat16(color);
  auto vec = [c](__m128i d, __m128i) { return Over8(d, c); };
#else
  int vec = 0;
#endif
  Span4(dst, nullptr, n, vec, [color](std::uint32_t d, std::uint32_t) { return Over(d, color); });
}

void CopyOver(Rgba8* dst, const std::uint32_t* src, int n) {
#if defined(__SSE2__)
  auto vec = Over8;
#else
  int vec = 0;
#endif
  Span4(dst, src, n, vec, Over);
}

void CopyTinted(Rgba8* dst, const std::uint32_t* src, int n, std::uint32_t tint) {
#if defined(__SSE2__)
  const __m128i t = Splat16(tint);
  auto vec = [t](__m128i, __m128i s) { return Mul8(s, t); };
#else
  int vec = 0;
#endif
  Span4(dst, src, n, vec, [tint](std::uint32_t, std::uint32_t s) { return Multiply(s, tint); });
}

void CopyTintedOver(Rgba8* dst, const std::uint32_t* src, int n, std::uint32_t tint) {
#if defined(__SSE2__)
  const __m128i t = Splat16(tint);
  auto vec = [t](__m128i d, __m128i s) { return Over8(d, Mul8(s, t)); };
#else
  int vec = 0;
#endif
  // Tinting comes before blending because the tint's alpha also decides how much of the target
  // shows. Channel 200 at alpha 255, tinted by 128 at alpha 128, becomes 100 at alpha 128; over 60
  // that gives 130.
  Span4(dst, src, n, vec, [tint](std::uint32_t d, std::uint32_t s) { return Over(d, Multiply(s, tint)); });
}

}  // namespace Engine::PixelSpans
