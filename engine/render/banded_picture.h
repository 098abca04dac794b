#pragma once
// A picture of one frame drawn in software a band of rows at a time, so that
// a picture which takes several frames' worth of work (the screen, at a
// run's end) is spread over the frames before it is shown. It keeps the
// draw list and the textures that list names as they were when it was
// taken: what changes on screen meanwhile does not reach it, and the rows
// come out exactly as one SoftwareRenderer::Execute of that list draws them.
#include "engine/backend/draw_list.h"
#include "engine/render/bitmap.h"
#include "engine/render/software_renderer.h"
#include "engine/render/texture_store.h"

namespace Engine {

class BandedPicture {
 public:
  // `textures` is read now only: the pixels of each texture the list names
  // are shared, not copied (a texture's pixels are replaced, never changed,
  // and a glyph atlas only gains glyphs where none were).
  BandedPicture(DrawList list, const TextureStore& textures);
  BandedPicture(const BandedPicture&) = delete;
  BandedPicture& operator=(const BandedPicture&) = delete;

  // Draws the next `rows` rows (at least one); true once every row is drawn.
  bool DrawRows(int rows);
  void Finish() { DrawRows(Height()); }
  bool Done() const { return _next >= Height(); }
  int RowsDrawn() const { return _next; }
  int Width() const { return _pixels.width; }
  int Height() const { return _pixels.height; }

  // The whole picture, drawn first if it is not yet; the picture is empty after.
  Bitmap Take();

 private:
  DrawList _list;
  TextureStore _textures;
  SoftwareRenderer _renderer{_textures};
  Bitmap _pixels;
  int _next = 0;
};

}  // namespace Engine
