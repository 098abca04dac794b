/*
 * Tries SDL's accelerated renderer first and, if it draws with OpenGL, reads the name of the
 * context behind it. A name that belongs to a software rasteriser gets that renderer destroyed and
 * SDL's own software one made in its place. A driver named through SDL's hint skips the check, and
 * the software renderer also stands in when the first creation fails.
 */
#include "engine/backends/sdl/renderer_choice.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace Engine {
namespace {

constexpr unsigned kGlRenderer = 0x1F01;  // GL_RENDERER

std::string Lower(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
  return out;
}

// Six letters are compared, so "opengles2" counts as well as "opengl".
bool IsOpenGl(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  return SDL_GetRendererInfo(renderer, &info) == 0 && std::strncmp(info.name, "opengl", 6) == 0;
}

// GL_RENDERER of the context the OpenGL renderer made current, or empty.
std::string GlRendererName() {
  if (!SDL_GL_GetCurrentContext()) return {};
  using GetString = const unsigned char* (*)(unsigned);
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
  return name ? reinterpret_cast<const char*>(name) : "";
}

// SDL_GetHint also answers from the SDL_RENDER_DRIVER environment variable; an empty value names
// nothing.
bool DriverNamed() {
  const char* hint = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
  return hint && *hint;
}

}  // namespace

bool IsSoftwareRasteriser(std::string_view glRenderer) {
  const std::string name = Lower(glRenderer);
  for (const char* software :
       {"llvmpipe", "softpipe", "swrast", "software rasterizer", "basic render driver", "swiftshader"})
    if (name.find(software) != std::string::npos) return true;
  return false;
}

ChosenRenderer ChooseRenderer(SDL_Window* window) {
  ChosenRenderer chosen;
  chosen.Renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (chosen.Renderer && !DriverNamed() && IsOpenGl(chosen.Renderer)) {
    if (std::string gl = GlRendererName(); IsSoftwareRasteriser(gl)) {
      // A window holds one renderer at a time, so this one goes before the software one is made
      // below.
      SDL_DestroyRenderer(chosen.Renderer);
      chosen.Renderer = nullptr;
      chosen.TurnedDown = gl;
    }
  }
  if (!chosen.Renderer) chosen.Renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  return chosen;
}

}  // namespace Engine
