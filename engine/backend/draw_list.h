#pragma once
// One frame's drawing as plain data: everything a renderer backend needs and
// nothing of the scene. The engine fills it each frame; a backend executes it.
//
// The contract, for every backend (window, browser, software):
// - Coordinates are target pixels, origin at the top left, y down.
// - Start by filling the whole target with `clearColor` (alpha included).
// - Then draw `commands` in order, each over what is there already
//   ("source over", straight alpha: out = src * a + dst * (1 - a)).
// - A command draws the axis-aligned rectangle `dst`. With a texture, the
//   texels of `src` (texture pixels, origin top left) are stretched over it,
//   sampled as the texture was made (nearest or bilinear, never outside
//   `src`), and multiplied by `color`. Without a texture it is a plain
//   rectangle of `color`.
// - A pixel belongs to `dst` when its centre lies inside it.
// - `fillAmount` below 1 draws only a pie slice of the rectangle around its
//   centre: the sweep starts at `fillStart` turns clockwise from 12 o'clock
//   and runs fillAmount turns clockwise (counter-clockwise when negative).
// - A command whose `clip` names one of the list's `clips` draws only the
//   pixels whose centres lie inside that clip too: a rectangle whose corners
//   are rounded by `radius` pixels (0: square corners).
#include <cstdint>
#include <vector>

#include "engine/backend/texture.h"
#include "engine/core/math.h"
#include "engine/render/bitmap.h"

namespace Engine {

struct Rect {
  float x = 0, y = 0, w = 0, h = 0;
  constexpr bool operator==(const Rect&) const = default;
};

struct DrawCommand {
  Rect dst;
  Rect src;
  Rgba8 color{255, 255, 255, 255};
  TextureId texture = kNoTexture;
  float fillAmount = 1;
  float fillStart = 0;
  std::int32_t clip = kNoClip;  // an index of the list's clips
  static constexpr std::int32_t kNoClip = -1;
  bool IsPieSlice() const { return fillAmount < 1 && fillAmount > -1; }
};

// What a mask lets through: a rectangle (target pixels), its corners rounded.
struct ClipRect {
  Rect rect;
  float radius = 0;
  constexpr bool operator==(const ClipRect&) const = default;
};

struct DrawList {
  Vector2Int size;
  Rgba8 clearColor{0, 0, 0, 255};
  std::vector<DrawCommand> commands;  // back to front
  std::vector<ClipRect> clips;

  // Starts a new frame; keeps the buffers so steady frames do not allocate.
  void Reset(Vector2Int targetSize, Rgba8 clear) {
    size = targetSize;
    clearColor = clear;
    commands.clear();
    clips.clear();
  }
  // The clip of a command, or null.
  const ClipRect* ClipOf(const DrawCommand& c) const {
    return c.clip >= 0 && static_cast<std::size_t>(c.clip) < clips.size() ? &clips[static_cast<std::size_t>(c.clip)]
                                                                          : nullptr;
  }
  void AddRect(Rect dst, Rgba8 color) { commands.push_back({dst, {}, color, kNoTexture}); }
  void AddQuad(Rect dst, TextureId texture, Rect src, Rgba8 color) { commands.push_back({dst, src, color, texture}); }
};

// Colours of the scene are floats; draw lists carry bytes, so every backend
// quantises the same way.
inline std::uint8_t ToByte(float v) {
  if (!(v > 0)) return 0;
  if (v >= 1) return 255;
  return static_cast<std::uint8_t>(v * 255 + 0.5f);
}
inline Rgba8 ToRgba8(Color c) { return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}; }

}  // namespace Engine
