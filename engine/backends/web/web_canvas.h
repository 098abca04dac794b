#pragma once
// The page's Canvas 2D as the browser backend draws on it: textures uploaded once
// from RGBA bytes and named by id, and a frame's drawing gathered into one list of
// commands that the page executes in a single call (page.js, UpshotPage.draw).
#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/bitmap.h"

namespace Engine::Web {

// Screen rectangle in canvas pixels, origin at the top left.
struct CanvasRect {
  float X = 0, Y = 0, Width = 0, Height = 0;
};

class WebCanvas {
 public:
  // The canvas's backing store in device pixels, and device pixels per CSS pixel.
  static Vector2Int BackingSize();
  static float DevicePixelRatio();

  // Straight (not premultiplied) RGBA, rows from the top. The id stays valid until
  // DestroyTexture; 0 is never an id.
  int CreateTexture(const Bitmap& bitmap);
  void DestroyTexture(int texture);

  void Clear(Rgba8 colour);
  void FillRect(const CanvasRect& where, Rgba8 colour);
  // Part of a texture drawn into a rectangle, its colour multiplied by tint
  // (white leaves it as it is; the tint's alpha fades it).
  void DrawImage(int texture, const CanvasRect& source, const CanvasRect& target, Rgba8 tint);
  // The affine map applied to what follows: x' = a x + c y + e, y' = b x + d y + f.
  void SetTransform(float a, float b, float c, float d, float e, float f);
  void ResetTransform() { SetTransform(1, 0, 0, 1, 0, 0); }
  // What follows is cut to this rectangle until PopClip.
  void PushClip(const CanvasRect& where);
  void PopClip();

  // Sends the gathered commands to the page, which draws them now, and starts a new list.
  void Submit();
  size_t PendingFloats() const { return _commands.size(); }

 private:
  void push(std::initializer_list<float> values);
  std::vector<float> _commands;
};

}  // namespace Engine::Web
