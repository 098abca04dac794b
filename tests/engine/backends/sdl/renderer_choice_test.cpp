// The window's renderer: OpenGL drawn by a software rasteriser is turned down
// for SDL's software renderer (ours drawing), unless SDL_RENDER_DRIVER names
// one; on Xvfb, whose OpenGL is Mesa's in software, both ways are tried.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/backends/sdl/renderer_choice.h"
#include "engine/backends/sdl/sdl_video.h"
#include "support/virtual_display.h"

namespace Engine {
namespace {

TEST(SoftwareRasteriser, IsToldFromAGpuByItsName) {
  struct Case {
    const char* glRenderer;
    bool software;
  };
  const Case cases[] = {
      {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
      {"softpipe", true},
      {"Mesa X11 swrast", true},
      {"Software Rasterizer", true},
      {"zink (llvmpipe (LLVM 15.0.6, 256 bits))", true},
      {"D3D12 (Microsoft Basic Render Driver)", true},
      {"Google SwiftShader", true},
      {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
      // A GPU's name may mention LLVM, its shader compiler.
      {"AMD Radeon RX 580 Series (radeonsi, polaris10, LLVM 15.0.6, DRM 3.49, 6.1.0-13-amd64)", false},
      {"NVIDIA GeForce GTX 1060 6GB/PCIe/SSE2", false},
      {"virgl", false},
      {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsSoftwareRasteriser(c.glRenderer), c.software) << c.glRenderer;
}

// A window on an X server of its own, SDL_RENDER_DRIVER as given.
class WindowRenderer : public ::testing::Test {
 protected:
  void SetUp() override {
#ifdef UPSHOT_SANITIZED
    // Mesa's OpenGL keeps memory to the end of the process that is not ours to check.
    GTEST_SKIP() << "the sanitizer build does not open OpenGL";
#endif
    ASSERT_FALSE(display.Name().empty()) << "Xvfb did not start: scripts/deps.sh test installs it";
    setenv("DISPLAY", display.Name().c_str(), 1);
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    window = SDL_CreateWindow("renderer", 0, 0, 90, 160, 0);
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

TEST_F(WindowRenderer, MesaInSoftwareIsTurnedDownForOurRendererWhichShowsTheFrame) {
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "");
  {
    SdlVideo video(window, {90, 160});
    ASSERT_TRUE(video.Ok()) << video.Error();
    EXPECT_EQ(video.DriverName(), "software");
    EXPECT_TRUE(video.DrawsInSoftware());
    EXPECT_TRUE(IsSoftwareRasteriser(video.TurnedDown())) << "turned down: " << video.TurnedDown();

    // The window that had an OpenGL renderer shows the software one's frames.
    DrawList frame;
    frame.size = {90, 160};
    frame.clearColor = {10, 200, 30, 255};
    video.Present(frame);
    SDL_Surface* shown = SDL_GetWindowSurface(window);
    ASSERT_NE(shown, nullptr) << SDL_GetError();
    Uint8 r = 0, g = 0, b = 0;
    SDL_LockSurface(shown);
    const auto* row = static_cast<const Uint8*>(shown->pixels) + (shown->h / 2) * shown->pitch;
    SDL_GetRGB(*reinterpret_cast<const Uint32*>(row + (shown->w / 2) * shown->format->BytesPerPixel), shown->format, &r,
               &g, &b);
    SDL_UnlockSurface(shown);
    EXPECT_EQ((std::array<int, 3>{r, g, b}), (std::array<int, 3>{10, 200, 30}));
  }
}

TEST_F(WindowRenderer, SdlRenderDriverKeepsTheRendererItNames) {
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
  SdlVideo video(window, {90, 160});
  ASSERT_TRUE(video.Ok()) << video.Error();
  EXPECT_EQ(video.DriverName(), "opengl");
  EXPECT_FALSE(video.DrawsInSoftware());
  EXPECT_EQ(video.TurnedDown(), "");
}

// Pixels handed over shared and glyph coverage changed in place show in the
// frame, whether our software renderer draws (the pixels kept shared with
// their owner) or SDL's OpenGL one (uploaded).
TEST_F(WindowRenderer, SharedPixelsAndCoverageChangedInPlaceShowWithEitherRenderer) {
  for (const char* driver : {"software", "opengl"}) {
    SCOPED_TRACE(driver);
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, driver);
    SdlVideo video(window, {90, 160});
    ASSERT_TRUE(video.Ok()) << video.Error();
    ASSERT_EQ(video.DrawsInSoftware(), std::string(driver) == "software");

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
}

}  // namespace
}  // namespace Engine
