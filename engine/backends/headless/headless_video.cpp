/*
 * Keeps a copy of each presented frame and puts off drawing it until Frame() is called. Textures
 * live in a store the renderer draws from, so one changed between Present and Frame() can alter
 * the picture.
 */
#include "engine/backends/headless/headless_video.h"

namespace Engine {

void HeadlessVideo::Present(const DrawList& frame) {
  ++_presented;
  _last.size = frame.size;
  _last.clearColor = frame.clearColor;
  _last.commands.assign(frame.commands.begin(), frame.commands.end());
  _last.clips.assign(frame.clips.begin(), frame.clips.end());
  // The pixels of the frame before are stale now: a screen's worth (8 MB at
  // 1080 x 1920) not held through the frames between screenshots.
  _frame = Bitmap();
  _drawn = false;
}

TextureId HeadlessVideo::CreateTexture(const Bitmap& pixels, Sampling sampling) {
  // The three create methods share this counter, which starts at 1, so ids stay distinct across
  // kinds and 0 remains kNoTexture.
  TextureId id = _nextTexture++;
  _textures.Put(id, pixels, sampling);
  return id;
}

void HeadlessVideo::UpdateTexture(TextureId texture, const Bitmap& pixels) { _textures.Update(texture, pixels); }

void HeadlessVideo::DestroyTexture(TextureId texture) { _textures.Remove(texture); }

TextureId HeadlessVideo::CreateSharedTexture(std::shared_ptr<const Bitmap> pixels, Sampling sampling) {
  TextureId id = _nextTexture++;
  _textures.Put(id, std::move(pixels), sampling);
  return id;
}

TextureId HeadlessVideo::CreateCoverageTexture(std::shared_ptr<const Coverage> coverage, Sampling sampling) {
  TextureId id = _nextTexture++;
  _textures.PutCoverage(id, std::move(coverage), sampling);
  return id;
}

void HeadlessVideo::UpdateCoverageTexture(TextureId texture, std::shared_ptr<const Coverage> coverage) {
  _textures.UpdateCoverage(texture, std::move(coverage));
}

const Bitmap& HeadlessVideo::Frame() {
  // Before the first Present, _drawn is already true, so nothing is drawn and the bitmap stays
  // empty. A frame with a zero or negative side is skipped too.
  if (!_drawn && _last.size.x > 0 && _last.size.y > 0) _renderer.Execute(_last, _frame);
  _drawn = true;
  return _frame;
}

}  // namespace Engine
