// The window's textures: pixels handed over shared and glyph coverage
// changed in place show in the frame, whether our software renderer draws
// (pixels kept shared with their owner) or SDL's OpenGL one (uploaded).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/backends/sdl/sdl_video.h"
#include "support/virtual_display.h"

#ifdef UPSHOT_SANITIZED
// The window opens in this process: the system's D-Bus library keeps a little
// memory to its end (as tests/e2e/window_leaks.supp says for the window's own).
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so"; }
#endif

namespace Engine {
namespace {

class WindowTextures : public ::testing::TestWithParam<std::string> {
 protected:
  void SetUp() override {
#ifdef UPSHOT_SANITIZED
    if (GetParam() != "software") GTEST_SKIP() << "the sanitizer build does not open OpenGL";
#endif
    ASSERT_FALSE(display.Name().empty()) << "Xvfb did not start: scripts/deps.sh test installs it";
    setenv("DISPLAY", display.Name().c_str(), 1);
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, GetParam().c_str());
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    window = SDL_CreateWindow("textures", 0, 0, 90, 160, 0);
    ASSERT_NE(window, nullptr) << SDL_GetError();
  }
  void TearDown() override {
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "");
  }

  TestSupport::VirtualDisplay display;
  SDL_Window* window = nullptr;
};

TEST_P(WindowTextures, SharedPixelsAndCoverageChangedInPlaceShow) {
  SdlVideo video(window, {90, 160});
  ASSERT_TRUE(video.Ok()) << video.Error();
  ASSERT_EQ(video.DrawsInSoftware(), GetParam() == "software");

  auto red = std::make_shared<Bitmap>(2, 2);
  for (Rgba8& p : red->pixels) p = {220, 20, 20, 255};
  auto glyphs = std::make_shared<Coverage>(2, 2);  // nothing covered yet
  TextureId picture = video.CreateSharedTexture(red, Sampling::Nearest);
  TextureId text = video.CreateCoverageTexture(glyphs, Sampling::Nearest);
  ASSERT_NE(picture, kNoTexture);
  ASSERT_NE(text, kNoTexture);

  DrawList frame;
  frame.size = {90, 160};
  frame.clearColor = {0, 0, 0, 255};
  frame.commands.push_back({{0, 0, 45, 160}, {0, 0, 2, 2}, {255, 255, 255, 255}, picture});
  frame.commands.push_back({{45, 0, 45, 160}, {0, 0, 2, 2}, {30, 60, 240, 255}, text});
  video.Present(frame);
  Bitmap shown = video.ReadFrame();
  ASSERT_EQ(shown.width, 90);
  EXPECT_EQ(shown.At(20, 80), (Rgba8{220, 20, 20, 255}));
  EXPECT_EQ(shown.At(70, 80), (Rgba8{0, 0, 0, 255})) << "no glyph covered yet";

  // A glyph atlas is drawn into where it stands, then announced.
  std::fill(glyphs->values.begin(), glyphs->values.end(), std::uint8_t{255});
  video.UpdateCoverageTexture(text, glyphs);
  video.Present(frame);
  shown = video.ReadFrame();
  EXPECT_EQ(shown.At(70, 80), (Rgba8{30, 60, 240, 255})) << "the glyphs rasterised since show";
  EXPECT_EQ(shown.At(20, 80), (Rgba8{220, 20, 20, 255}));
}

INSTANTIATE_TEST_SUITE_P(Renderers, WindowTextures, ::testing::Values("software", "opengl"),
                         [](const auto& param) { return param.param; });

}  // namespace
}  // namespace Engine
