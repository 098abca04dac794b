/*
 * Shows draw lists in a window along one of two paths, settled once in the constructor by
 * _ownDrawing. With SDL's software renderer, _software draws the list into _frame, which is
 * uploaded as one texture; with other renderers, commands become batches of triangles for SDL.
 * Texture pixels live in _pixels on the first path and as SDL textures in _textures on the second,
 * under ids from the same counter. Both paths place the picture by _view, so Measure has to run
 * again after the window changes size.
 */
#include "engine/backends/sdl/sdl_video.h"

#include <utility>

#include "engine/backends/sdl/draw_geometry.h"
#include "engine/backends/sdl/renderer_choice.h"

namespace Engine {

SdlVideo::SdlVideo(SDL_Window* window, Vector2Int shape, std::function<void(const std::string&)> warn)
    : _window(window), _shape(shape), _warn(std::move(warn)) {
  // Only SDL's software renderer shows frames through the window's surface;
  // that surface must not go through OpenGL itself (SDL's default), which
  // would cost what the software renderer is there to avoid.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  // The hint above is set first because SDL reads it when the window's surface is made.
  ChosenRenderer chosen = ChooseRenderer(window);
  _renderer = chosen.Renderer;
  _turnedDown = std::move(chosen.TurnedDown);
  if (!_renderer) {
    _error = std::string("The window has no renderer: ") + SDL_GetError() + ".";
    return;
  }
  SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
  // Asked of the renderer itself, so a software renderer named through SDL_RENDER_DRIVER takes
  // this path too, not just one chosen as a fallback.
  _ownDrawing = DriverName() == "software";
  _software.SetCacheBudget(kSoftwareCacheBudget);
  Measure();
}

// Textures go before the renderer: SDL_DestroyRenderer frees the textures it still owns, and
// destroying one after that would use freed memory. The window is left to whoever made it.
SdlVideo::~SdlVideo() {
  for (auto& [id, t] : _textures)
    if (t.texture) SDL_DestroyTexture(t.texture);
  if (_frameTexture) SDL_DestroyTexture(_frameTexture);
  if (_renderer) SDL_DestroyRenderer(_renderer);
}

std::string SdlVideo::DriverName() const {
  SDL_RendererInfo info;
  if (!_renderer || SDL_GetRendererInfo(_renderer, &info) != 0) return "none";
  return info.name;
}

// Returns true only when the view's rectangle changed, though the drawable size and density are
// refreshed either way. For a shape of 540 x 960, a drawable of 1000 x 960 gives a view 540 wide
// at x = 230, with a bar on each side.
bool SdlVideo::Measure() {
  int w = 0, h = 0, ww = 0, wh = 0;
  if (_renderer) SDL_GetRendererOutputSize(_renderer, &w, &h);
  SDL_GetWindowSize(_window, &ww, &wh);
  _drawable = {w, h};
  // Drawable pixels per window point: 1080 pixels across a 540 point window give 2. A window of no
  // width gives 1, not a division by zero.
  _density = ww > 0 ? static_cast<float>(w) / static_cast<float>(ww) : 1.0f;
  ViewRect view = FitView(_drawable, _shape);
  bool changed = !(view == _view);
  _view = view;
  return changed;
}

SDL_Texture* SdlVideo::makeTexture(const Bitmap& pixels, Sampling sampling) {
  if (pixels.Empty()) return nullptr;
  SDL_Texture* t =
      SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, pixels.width, pixels.height);
  if (!t) return nullptr;
  // The last argument is the length of a row in bytes, four to a pixel.
  SDL_UpdateTexture(t, nullptr, pixels.pixels.data(), pixels.width * 4);
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t, sampling == Sampling::Nearest ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
  return t;
}

TextureId SdlVideo::CreateTexture(const Bitmap& pixels, Sampling sampling) {
  if (!_renderer) return kNoTexture;
  TextureId id = _next++;
  if (_ownDrawing) {
    _pixels.Put(id, pixels, sampling);
    return id;
  }
  // The entry is kept even if makeTexture returned null: draw skips it, and a later UpdateTexture
  // under the same id tries again.
  _textures[id] = {makeTexture(pixels, sampling), {pixels.width, pixels.height}, sampling};
  return id;
}

// When SDL draws, the pixels are copied into a texture and the shared bitmap is not held on to;
// when we draw, the pointer itself is handed to _pixels.
TextureId SdlVideo::CreateSharedTexture(std::shared_ptr<const Bitmap> pixels, Sampling sampling) {
  if (!_ownDrawing || !_renderer) return CreateTexture(*pixels, sampling);
  TextureId id = _next++;
  _pixels.Put(id, std::move(pixels), sampling);
  return id;
}

TextureId SdlVideo::CreateCoverageTexture(std::shared_ptr<const Coverage> coverage, Sampling sampling) {
  // An SDL texture here is RGBA, so coverage is expanded to a full bitmap first.
  if (!_ownDrawing || !_renderer) return CreateTexture(coverage->ToBitmap(), sampling);
  TextureId id = _next++;
  _pixels.PutCoverage(id, std::move(coverage), sampling);
  return id;
}

void SdlVideo::UpdateCoverageTexture(TextureId texture, std::shared_ptr<const Coverage> coverage) {
  if (_ownDrawing) {
    _pixels.UpdateCoverage(texture, std::move(coverage));
    return;
  }
  UpdateTexture(texture, coverage->ToBitmap());
}

void SdlVideo::UpdateTexture(TextureId texture, const Bitmap& pixels) {
  if (_ownDrawing) {
    _pixels.Update(texture, pixels);
    return;
  }
  auto it = _textures.find(texture);
  if (it == _textures.end()) return;
  Texture& t = it->second;
  // Same size: the pixels are rewritten in place. Going from 64 x 64 to 128 x 64, or having no
  // texture yet, falls through to making a new one.
  if (t.texture && t.size == Vector2Int{pixels.width, pixels.height}) {
    SDL_UpdateTexture(t.texture, nullptr, pixels.pixels.data(), pixels.width * 4);
    return;
  }
  // Another size needs another SDL texture under the same id.
  if (t.texture) SDL_DestroyTexture(t.texture);
  // The sampling stored at creation is used again, so a replaced texture keeps its filter.
  t.texture = makeTexture(pixels, t.sampling);
  t.size = {pixels.width, pixels.height};
}

void SdlVideo::DestroyTexture(TextureId texture) {
  _pixels.Remove(texture);
  auto it = _textures.find(texture);
  if (it == _textures.end()) return;
  if (it->second.texture) SDL_DestroyTexture(it->second.texture);
  _textures.erase(it);
}

// Draws the gathered triangles with one texture, or in plain colours when it is null. The buffers
// are emptied even if SDL refuses the batch, so its triangles never leak into the next one.
void SdlVideo::flush(SDL_Texture* texture) {
  if (!_indices.empty() &&
      SDL_RenderGeometry(_renderer, texture, _vertices.data(), static_cast<int>(_vertices.size()), _indices.data(),
                         static_cast<int>(_indices.size())) != 0 &&
      !_warnedGeometry) {
    // Said once: a refused batch means missing pictures, not a broken game.
    _warnedGeometry = true;
    if (_warn) _warn(std::string("The window could not draw part of a frame: ") + SDL_GetError() + ".");
  }
  _vertices.clear();
  _indices.clear();
}

// Draws without presenting, so that Present and ReadFrame can share it.
void SdlVideo::draw(const DrawList& frame) {
  // The bars first, over the whole window, then the view.
  SDL_RenderSetViewport(_renderer, nullptr);
  SDL_RenderSetClipRect(_renderer, nullptr);
  SDL_RenderSetScale(_renderer, 1, 1);
  SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 255);
  SDL_RenderClear(_renderer);
  SDL_Rect view{_view.x, _view.y, _view.w, _view.h};
  // From here on coordinates count from the view's top left corner, as the list's commands do.
  SDL_RenderSetViewport(_renderer, &view);
  // A list made for another size (the frame a resize arrives in) is scaled to fit.
  if (frame.size.x > 0 && frame.size.y > 0 && (frame.size.x != _view.w || frame.size.y != _view.h))
    SDL_RenderSetScale(_renderer, static_cast<float>(_view.w) / static_cast<float>(frame.size.x),
                       static_cast<float>(_view.h) / static_cast<float>(frame.size.y));
  // The clear colour replaces what is there, alpha included.
  SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(_renderer, frame.clearColor.r, frame.clearColor.g, frame.clearColor.b, frame.clearColor.a);
  // Sized in the list's units: the scale above stretches it over the view.
  SDL_FRect all{0, 0, static_cast<float>(frame.size.x), static_cast<float>(frame.size.y)};
  SDL_RenderFillRectF(_renderer, &all);
  SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);

  // Consecutive commands of one texture go in one call.
  SDL_Texture* batch = nullptr;
  // Order decides what covers what, so batches are never merged across another texture: commands
  // using A, A, B, A take three calls.
  for (const DrawCommand& c : frame.commands) {
    SDL_Texture* texture = nullptr;
    Vector2Int size;
    if (c.texture != kNoTexture) {
      auto it = _textures.find(c.texture);
      if (it == _textures.end() || !it->second.texture) continue;  // unknown textures are skipped
      texture = it->second.texture;
      size = it->second.size;
    }
    if (texture != batch) {
      // What was gathered belongs to the old texture, so it is drawn before batch changes. On the
      // first textured command the buffers are still empty and nothing is sent.
      flush(batch);
      batch = texture;
    }
    AppendCommandGeometry(c, size, _vertices, _indices, frame.ClipOf(c));
  }
  // The last batch has no change of texture after it to send it.
  flush(batch);
}

void SdlVideo::drawInSoftware(const DrawList& frame) {
  _software.Execute(frame, _frame);
  SDL_RenderSetViewport(_renderer, nullptr);
  SDL_RenderSetScale(_renderer, 1, 1);
  SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 255);
  SDL_RenderClear(_renderer);
  // With no picture, the cleared window is all there is to show.
  if (_frame.Empty()) return;
  int w = 0, h = 0;
  if (_frameTexture) SDL_QueryTexture(_frameTexture, nullptr, nullptr, &w, &h);
  // The streaming texture is reused from frame to frame and made again only when the picture's
  // size changes.
  if (!_frameTexture || w != _frame.width || h != _frame.height) {
    if (_frameTexture) SDL_DestroyTexture(_frameTexture);
    _frameTexture =
        SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, _frame.width, _frame.height);
    if (!_frameTexture) return;
    // The frame replaces what is there: a copy, not a blend.
    SDL_SetTextureBlendMode(_frameTexture, SDL_BLENDMODE_NONE);
  }
  SDL_UpdateTexture(_frameTexture, nullptr, _frame.pixels.data(), _frame.width * 4);
  SDL_Rect view{_view.x, _view.y, _view.w, _view.h};
  // The copy stretches the picture to the view if their sizes differ.
  SDL_RenderCopy(_renderer, _frameTexture, nullptr, &view);
}

void SdlVideo::Present(const DrawList& frame) {
  if (!_renderer) return;
  if (_ownDrawing) {
    drawInSoftware(frame);
    SDL_RenderPresent(_renderer);
    return;
  }
  draw(frame);
  SDL_RenderPresent(_renderer);
  // A copy of the list is kept for ReadFrame to draw again. It holds texture ids, not pixels, so a
  // texture updated or destroyed in between shows up changed or is skipped.
  _last.size = frame.size;
  _last.clearColor = frame.clearColor;
  _last.commands.assign(frame.commands.begin(), frame.commands.end());
  _last.clips.assign(frame.clips.begin(), frame.clips.end());
}

// When we draw, the last picture is already in memory and is copied out. Otherwise the last list
// is drawn again, because SDL does not keep the back buffer's contents after a present. The result
// is empty when there is nothing to draw or reading fails.
Bitmap SdlVideo::ReadFrame() {
  if (_ownDrawing) return _frame;
  if (!_renderer || _last.size.x <= 0 || _view.w <= 0) return {};
  draw(_last);
  Bitmap out(_view.w, _view.h);
  // In the target's pixels: SDL intersects this with the viewport.
  SDL_Rect whole{_view.x, _view.y, _view.w, _view.h};
  if (SDL_RenderReadPixels(_renderer, &whole, SDL_PIXELFORMAT_RGBA32, out.pixels.data(), _view.w * 4) != 0) return {};
  return out;
}

}  // namespace Engine
