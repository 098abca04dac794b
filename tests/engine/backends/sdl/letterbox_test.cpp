// The window's view: the game's laid-out shape, as large as the window
// allows, centred with bars where the shapes differ.
#include <gtest/gtest.h>

#include "engine/backends/sdl/letterbox.h"

namespace Engine {
// GoogleTest finds this through the argument's namespace, so it stands in Engine and outside the
// unnamed namespace below.
void PrintTo(const ViewRect& v, std::ostream* os) { *os << v.w << "x" << v.h << " at " << v.x << "," << v.y; }

namespace {

struct FitCase {
  const char* name;
  Vector2Int drawable, shape;
  ViewRect view;
};

// The fixture has the name of the function under test and hides it here, which is why the call
// below is written Engine::FitView.
class FitView : public ::testing::TestWithParam<FitCase> {};

TEST_P(FitView, KeepsTheShapeAndCentresIt) {
  const FitCase& c = GetParam();
  EXPECT_EQ(Engine::FitView(c.drawable, c.shape), c.view);
}

// Landscape: 720 * 540 / 960 = 405 wide, and (1280 - 405) / 2 = 437.5 gives a left bar of 437.
// OddSizes: 999 * 9 / 16 = 561.9 becomes 562, so sizes round to the nearest while bars round down.
INSTANTIATE_TEST_SUITE_P(Windows, FitView,
                         ::testing::Values(FitCase{"ExactFit", {540, 960}, {540, 960}, {0, 0, 540, 960}},
                                           FitCase{"HighDensity", {1080, 1920}, {540, 960}, {0, 0, 1080, 1920}},
                                           FitCase{"Landscape", {1280, 720}, {540, 960}, {437, 0, 405, 720}},
                                           FitCase{"Taller", {540, 1200}, {540, 960}, {0, 120, 540, 960}},
                                           FitCase{"Wider", {800, 960}, {540, 960}, {130, 0, 540, 960}},
                                           FitCase{"OddSizes", {601, 999}, {9, 16}, {19, 0, 562, 999}},
                                           FitCase{"Tiny", {1, 1}, {540, 960}, {0, 0, 1, 1}},
                                           FitCase{"NoWindow", {0, 0}, {540, 960}, {0, 0, 0, 0}}),
                         [](const auto& param) { return std::string(param.param.name); });

// Window y grows downwards and view y upwards, so the view's top left (130, 0) becomes (0, 960).
// Points on a bar are not clamped, hence -120.
TEST(ViewPoint, CountsFromTheViewsBottomLeft) {
  ViewRect view{130, 0, 540, 960};
  EXPECT_EQ(ToViewPoint(view, 130, 0), (Vector2{0, 960}));
  EXPECT_EQ(ToViewPoint(view, 670, 960), (Vector2{540, 0}));
  EXPECT_EQ(ToViewPoint(view, 400, 480), (Vector2{270, 480}));
  EXPECT_EQ(ToViewPoint(view, 10, 480), (Vector2{-120, 480})) << "a bar lies outside the view";
}

}  // namespace
}  // namespace Engine
