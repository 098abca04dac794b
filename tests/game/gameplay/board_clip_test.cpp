// The board keeps what it holds inside its rounded shape, in the headless
// picture (1080 x 1920): numbers sunk past its bottom edge never cover the
// launch strip or the banner, a number swollen by its merge pulse never
// pokes over the score above the board, and the empty slots stay inside
// its rounded corners.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "game/gameplay/grid.h"
#include "tests/app/support/run_fixture.h"

namespace RunTests {
namespace {

bool Same(Engine::Rgba8 a, Engine::Rgba8 b) {
  return std::abs(a.r - b.r) <= 2 && std::abs(a.g - b.g) <= 2 && std::abs(a.b - b.b) <= 2;
}

class BoardClip : public RunFixture {
 public:
  Engine::Bitmap Picture() {
    const Engine::Bitmap* frame = app->ScreenPixels();
    return frame ? *frame : Engine::Bitmap{};
  }
  // The board's top and bottom edges, in pixels from the top of the screen.
  std::pair<int, int> Edges() {
    Engine::GameObject* mask = Controller()->Grid->Mask.Get();
    const Engine::Camera* camera = World().MainCamera();
    const float ppu = 1920 / (2 * camera->OrthographicSize);
    const float middle = mask->transform().Position().y - camera->transform().Position().y;
    const float half = mask->transform().LocalScale().y / 2;
    return {static_cast<int>(960 - (middle + half) * ppu), static_cast<int>(960 - (middle - half) * ppu)};
  }
  // Pixels of the rows [y0, y1) that differ between two pictures.
  static int Differing(const Engine::Bitmap& a, const Engine::Bitmap& b, int y0, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = 0; x < a.width; ++x) n += !Same(a.At(x, y), b.At(x, y));
    return n;
  }
};

TEST_F(BoardClip, NumbersSunkPastTheBottomEdgeLeaveTheStripAndTheBannerAlone) {
  StartRun("fill=0");
  Frames(1);
  const Engine::Bitmap empty = Picture();
  const auto [top, bottom] = Edges();
  const json board = Report()["board"];
  json cells = json::array();
  for (int y = 0; y < board["rows"].get<int>(); ++y)
    for (int x = 0; x < 5; ++x) cells.push_back({{"x", x}, {"y", y}, {"value", 2 << ((x + y) % 9)}});
  // Two rows lower than where a new board hangs: the last ones run past the edge.
  const double sunk = board["rootLocalY"].get<double>() - 2 * Controller()->Grid->CellSize().y;
  ASSERT_TRUE(Send({{"cmd", "set-board"}, {"cells", cells}, {"rootLocalY", sunk}})["ok"]);
  Frames(1);
  const json full = Report()["board"]["cells"];
  ASSERT_GT(full.back()["sy"].get<double>(), bottom) << "the lowest numbers lie past the board's edge";
  const Engine::Bitmap shown = Picture();
  EXPECT_GT(Differing(empty, shown, top + 20, bottom - 20), 200000) << "the board is full of numbers";
  EXPECT_EQ(Differing(empty, shown, bottom + 1, 1920), 0) << "nothing of them under the board";
}

TEST_F(BoardClip, APulsingNumberStaysUnderTheScoreAndTheSlotsInsideTheRoundedCorners) {
  StartRun("fill=0");
  Frames(1);
  const auto [top, bottom] = Edges();
  // The empty slots hidden: the board's own rounded shape alone.
  Engine::GameObject* slots = Controller()->Grid->StaticCellsRoot.Get();
  slots->SetActive(false);
  Frames(1);
  const Engine::Bitmap bare = Picture();
  slots->SetActive(true);
  Board(json::parse(R"([{"x":0,"y":0,"value":64},{"x":4,"y":0,"value":8}])"));
  // Swollen as a merge's pulse swells it, and more.
  const json report = Report();
  for (const json& c : report["board"]["cells"])
    Controller()->Grid->GetCellAt({c["x"].get<int>(), c["y"].get<int>()})->transform().SetLocalScale({1.6f, 1.6f, 1});
  Frames(1);
  const Engine::Bitmap shown = Picture();
  EXPECT_EQ(Differing(bare, shown, 0, top), 0) << "nothing over the score and the pause button";
  // Where the board's rounded top corners leave the screen's background, the slots leave it too.
  const Engine::Rgba8 screen = bare.At(2, top + 2);
  int outside = 0, poking = 0;
  for (int y = top; y < top + 80; ++y)
    for (int x : {0, 1}) {
      for (int i = 0; i < 120; ++i) {
        const int px = x == 0 ? i : 1079 - i;
        if (!Same(bare.At(px, y), screen)) continue;
        ++outside;
        poking += !Same(shown.At(px, y), screen);
      }
    }
  EXPECT_GT(outside, 500) << "the corners are rounded";
  EXPECT_EQ(poking, 0) << "and nothing on the board pokes past them";
}

}  // namespace
}  // namespace RunTests
