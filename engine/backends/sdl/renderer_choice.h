#pragma once
// Which SDL renderer draws the window. SDL picks OpenGL where it can; on a
// machine without a GPU that OpenGL is Mesa's software rasteriser, which
// takes about 16 ms to show a 540 x 960 frame, while SDL's software renderer
// with ours drawing shows it in about half a millisecond. So a software
// OpenGL is turned down for SDL's software renderer, unless SDL_RENDER_DRIVER
// names the renderer to use.
#include <SDL.h>

#include <string>
#include <string_view>

namespace Engine {

// True for the names OpenGL gives its software rasterisers (GL_RENDERER):
// Mesa's llvmpipe, softpipe and swrast, Windows' basic render driver,
// SwiftShader.
bool IsSoftwareRasteriser(std::string_view glRenderer);

struct ChosenRenderer {
  SDL_Renderer* Renderer = nullptr;  // nothing when none could be made
  // The software rasteriser turned down ("llvmpipe (LLVM 15.0.6, 256 bits)"),
  // or empty.
  std::string TurnedDown;
};

// The accelerated renderer with vertical sync, unless it is OpenGL drawn in
// software and SDL_RENDER_DRIVER names none; SDL's software renderer then, or
// when no other can be made.
ChosenRenderer ChooseRenderer(SDL_Window* window);

}  // namespace Engine
