// The frame loop between a world and a backend: what the backend hands over
// before a frame reaches the world, and what the frame made reaches the backend.
#include <gtest/gtest.h>

#include <vector>

#include "engine/backends/headless/headless_backend.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/loop/frame_loop.h"

namespace Engine {
namespace {

// Plays one clip per frame, numbered by the frame, and notes what the frame saw.
class Probe : public ComponentOf<Probe> {
 public:
  struct Seen {
    Vector2Int screen;
    float density;
    bool pressed;
    Vector2 mouse;
  };
  std::vector<Seen> seen;
  void Update() override {
    const Input& input = world().GetInput();
    seen.push_back({world().ScreenSize(), world().PixelDensity(), input.GetMouseButtonDown(0), input.MousePosition()});
    // FrameCount already reads 1 in the first Update, so the clips are numbered from 1; frame 2
    // adds StopMusic after its clip, which makes the order within one frame visible.
    world().AudioCommands().push_back(AudioCommand::PlayClip(static_cast<int>(world().Time().FrameCount())));
    if (world().Time().FrameCount() == 2) world().AudioCommands().push_back(AudioCommand::StopMusic());
  }
};

class FrameLoopTest : public ::testing::Test {
 public:
  HeadlessBackend backend{[] {
    HeadlessOptions o;
    o.Screen = {720, 1280};
    o.PixelDensity = 2;
    return o;
  }()};
  World world;
  // Declared after the world and the backend it works on, so it is built after them and destroyed
  // before them.
  FrameLoop loop{world, backend};
  Probe* probe = world.CreateObject("Probe")->AddComponent<Probe>();
};

TEST_F(FrameLoopTest, TheBackendsScreenAndEventsReachTheNextFrame) {
  // No release follows, so the second frame's false cannot come from one; GetMouseButtonDown
  // reports the press in the frame it arrived and not again.
  backend.Push(PlatformEvent::PointerDown(0, {5, 6}));
  loop.RunFrame();
  backend.Resize({1280, 720}, 1.5f);
  loop.RunFrame();
  ASSERT_EQ(probe->seen.size(), 2u);
  EXPECT_EQ(probe->seen[0].screen, (Vector2Int{720, 1280}));
  EXPECT_EQ(probe->seen[0].density, 2.0f);
  EXPECT_TRUE(probe->seen[0].pressed);
  EXPECT_EQ(probe->seen[0].mouse, (Vector2{5, 6}));
  EXPECT_EQ(probe->seen[1].screen, (Vector2Int{1280, 720}));
  EXPECT_EQ(probe->seen[1].density, 1.5f);
  EXPECT_FALSE(probe->seen[1].pressed) << "events are handed over once";
}

TEST_F(FrameLoopTest, TheBackendsIntervalDrivesTheClock) {
  loop.RunFrames(3);
  // Headless frames last 1/60 s until told otherwise, so three give 0.05 s, and the one frame of
  // 0.25 s below brings the clock to 0.3 s.
  EXPECT_NEAR(world.Time().RealTime(), 3.0 / 60.0, 1e-9);
  backend.SetFrameInterval(0.25);
  loop.RunFrame();
  EXPECT_NEAR(world.Time().RealTime(), 3.0 / 60.0 + 0.25, 1e-9);
}

TEST_F(FrameLoopTest, EachFramesSoundAndPictureGoToTheBackendOnceInOrder) {
  loop.RunFrames(3);
  std::vector<AudioCommand> expected{AudioCommand::PlayClip(1), AudioCommand::PlayClip(2), AudioCommand::StopMusic(),
                                     AudioCommand::PlayClip(3)};
  EXPECT_EQ(backend.GetAudio().Commands(), expected);
  // The world's list has to be emptied once it is handed over, or the next frame would send the
  // same commands again.
  EXPECT_TRUE(world.AudioCommands().empty());
  EXPECT_EQ(backend.GetVideo().PresentedFrames(), 3);
}

}  // namespace
}  // namespace Engine
