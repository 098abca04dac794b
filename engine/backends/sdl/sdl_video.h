#pragma once
// The window's picture: an SDL_Renderer (its accelerated driver where there
// is one and it is not OpenGL drawn in software, renderer_choice.h; the
// software one otherwise) drawing at the drawable size, so the
// game is sharp on high-density screens, into a view of the shape the game
// was laid out in, letterboxed in whatever shape the window has. Textures are
// SDL textures; each frame's draw list becomes batches of SDL_RenderGeometry.
// SDL's software renderer fills textured triangles pixel by pixel through a
// general path (85 ms for a busy board's frame), so when it is the renderer
// there is, our own software renderer draws the frame (well under 1 ms at
// 540 x 960) and SDL only shows it.
#include <SDL.h>

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/backend/draw_list.h"
#include "engine/backend/video.h"
#include "engine/backends/sdl/letterbox.h"
#include "engine/render/bitmap.h"
#include "engine/render/software_renderer.h"
#include "engine/render/texture_store.h"

namespace Engine {

class SdlVideo final : public Video, public TextureMaker {
 public:
  // Takes a window already made; on failure Ok() is false and Error() says
  // why in one sentence. `warn` hears a frame that could not be drawn whole.
  SdlVideo(SDL_Window* window, Vector2Int shape, std::function<void(const std::string&)> warn = {});
  ~SdlVideo() override;
  SdlVideo(const SdlVideo&) = delete;
  SdlVideo& operator=(const SdlVideo&) = delete;
  bool Ok() const { return _renderer != nullptr; }
  const std::string& Error() const { return _error; }
  // The renderer's driver ("opengl", "software", ...).
  std::string DriverName() const;
  // True when our software renderer draws the frames.
  bool DrawsInSoftware() const { return _ownDrawing; }
  // The OpenGL software rasteriser turned down for our software renderer
  // (its GL_RENDERER), or empty.
  const std::string& TurnedDown() const { return _turnedDown; }

  Vector2Int ScreenSize() const override { return {_view.w, _view.h}; }
  float PixelDensity() const override { return _density; }
  TextureMaker& Textures() override { return *this; }
  void Present(const DrawList& frame) override;

  TextureId CreateTexture(const Bitmap& pixels, Sampling sampling) override;
  void UpdateTexture(TextureId texture, const Bitmap& pixels) override;
  void DestroyTexture(TextureId texture) override;
  // When our software renderer draws, the pixels are kept shared with their
  // owner, not copied; otherwise they are uploaded as any other texture.
  TextureId CreateSharedTexture(std::shared_ptr<const Bitmap> pixels, Sampling sampling) override;
  TextureId CreateCoverageTexture(std::shared_ptr<const Coverage> coverage, Sampling sampling) override;
  void UpdateCoverageTexture(TextureId texture, std::shared_ptr<const Coverage> coverage) override;

  // Works out the view again from the window's size now; true when it moved
  // or changed size.
  bool Measure();
  const ViewRect& View() const { return _view; }
  Vector2Int Drawable() const { return _drawable; }
  // The last frame drawn again and read back from the renderer: what the
  // window shows. Empty before the first frame or when reading fails.
  Bitmap ReadFrame();

 private:
  struct Texture {
    SDL_Texture* texture = nullptr;
    Vector2Int size;
    Sampling sampling = Sampling::Bilinear;
  };
  void draw(const DrawList& frame);
  void drawInSoftware(const DrawList& frame);
  void flush(SDL_Texture* texture);
  SDL_Texture* makeTexture(const Bitmap& pixels, Sampling sampling);

  SDL_Window* _window;
  SDL_Renderer* _renderer = nullptr;
  std::string _error;
  std::string _turnedDown;
  Vector2Int _shape;
  Vector2Int _drawable;
  ViewRect _view;
  float _density = 1;
  std::unordered_map<TextureId, Texture> _textures;
  TextureId _next = 1;
  // Kept from frame to frame: a steady frame allocates nothing.
  std::vector<SDL_Vertex> _vertices;
  std::vector<int> _indices;
  DrawList _last;
  bool _ownDrawing = false;
  // A steady frame's images fit a few times over; what a popup leaves while
  // it grows (a panel at each size it passed) goes first, oldest first.
  static constexpr std::size_t kSoftwareCacheBudget = std::size_t{8} << 20;
  TextureStore _pixels;  // the textures, for our software renderer
  SoftwareRenderer _software{_pixels};
  Bitmap _frame;
  SDL_Texture* _frameTexture = nullptr;
  std::function<void(const std::string&)> _warn;
  bool _warnedGeometry = false;
};

}  // namespace Engine
