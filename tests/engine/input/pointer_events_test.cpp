// Pointer and key events as one frame sees them, and the interface handling
// a frame's pointer events one by one in the order they happened.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_rect.h"

namespace Engine {
namespace {

constexpr double kFrame = 1.0 / 60.0;

// What the mouse calls should say after a frame. The fields down and up tell whether a press or a
// release happened during it, and held tells the state at its end, so all three can be true at
// once.
struct MouseState {
  bool down, held, up;
  Vector2 position;
};

TEST(InputFrameState, TheMouseCallsFollowThePrimaryPointer) {
  struct Case {
    const char* name;
    std::vector<PlatformEvent> before;  // a frame of its own, already seen
    std::vector<PlatformEvent> frame;
    MouseState expected;
  };
  const Vector2 a{10, 10}, b{50, 60}, c{90, 90};
  // Take "release then press again": the button was held from the frame before, goes up at a and
  // down at b. Both changes fall into one frame, so down and up are both true, held is true
  // because the press came last, and the position is b.
  const Case cases[] = {
      {"hover moves the mouse", {}, {PlatformEvent::PointerMove(0, a)}, {false, false, false, a}},
      {"press", {}, {PlatformEvent::PointerDown(0, a)}, {true, true, false, a}},
      {"press and release in one frame",
       {},
       {PlatformEvent::PointerDown(0, a), PlatformEvent::PointerUp(0, b)},
       {true, false, true, b}},
      {"release then press again",
       {PlatformEvent::PointerDown(0, a)},
       {PlatformEvent::PointerUp(0, a), PlatformEvent::PointerDown(0, b)},
       {true, true, true, b}},
      {"held across frames",
       {PlatformEvent::PointerDown(0, a)},
       {PlatformEvent::PointerMove(0, b)},
       {false, true, false, b}},
      {"a second finger neither presses nor moves the mouse",
       {PlatformEvent::PointerDown(3, a)},
       {PlatformEvent::PointerDown(4, b), PlatformEvent::PointerMove(4, c), PlatformEvent::PointerUp(4, c)},
       {false, true, false, a}},
      {"the first finger's release is the mouse's",
       {PlatformEvent::PointerDown(3, a), PlatformEvent::PointerDown(4, b)},
       {PlatformEvent::PointerUp(3, c)},
       {false, false, true, c}},
      {"after the first finger lifts, the next press drives the mouse",
       {PlatformEvent::PointerDown(3, a), PlatformEvent::PointerDown(4, b), PlatformEvent::PointerUp(3, a)},
       {PlatformEvent::PointerDown(5, c)},
       {true, true, false, c}},
  };
  for (const Case& k : cases) {
    Input input;
    for (const PlatformEvent& e : k.before) input.Push(e);
    // Closes the earlier frame, so that its presses and releases no longer count as new when the
    // second BeginFrame takes the events under test.
    input.BeginFrame();
    for (const PlatformEvent& e : k.frame) input.Push(e);
    input.BeginFrame();
    EXPECT_EQ(input.GetMouseButtonDown(0), k.expected.down) << k.name;
    EXPECT_EQ(input.GetMouseButton(0), k.expected.held) << k.name;
    EXPECT_EQ(input.GetMouseButtonUp(0), k.expected.up) << k.name;
    EXPECT_EQ(input.MousePosition(), k.expected.position) << k.name;
    // Pointers drive button 0 and leave button 1 alone.
    EXPECT_FALSE(input.GetMouseButton(1)) << k.name;
    // Events of a second finger are still in the frame's list, though the mouse calls pass over
    // them.
    EXPECT_EQ(input.FrameEvents().size(), k.frame.size()) << k.name;
  }
}

TEST(InputFrameState, KeysAndTextLastOneFrameWhileHeldKeysStayHeld) {
  Input input;
  input.QueueKeyDown(Key::Escape);
  input.Push(PlatformEvent::TextInput("ab"));
  input.Push(PlatformEvent::TextInput("c"));
  input.Push(PlatformEvent::Pause(true));  // not input: the frame loop delivers it
  input.BeginFrame();
  EXPECT_TRUE(input.GetKeyDown(Key::Escape));
  EXPECT_TRUE(input.GetKey(Key::Escape));
  EXPECT_FALSE(input.GetKeyUp(Key::Escape));
  EXPECT_FALSE(input.GetKeyDown(Key::Enter));
  EXPECT_EQ(input.InputString(), "abc");
  // Four events were pushed and three count: the key and the two pieces of text. The pause is left
  // out.
  EXPECT_EQ(input.FrameEvents().size(), 3u);

  // A frame without new events: the press and the text are gone, but the key stays held until its
  // release arrives.
  input.BeginFrame();
  EXPECT_FALSE(input.GetKeyDown(Key::Escape));
  EXPECT_TRUE(input.GetKey(Key::Escape));
  EXPECT_EQ(input.InputString(), "");

  input.QueueKeyUp(Key::Escape);
  input.BeginFrame();
  EXPECT_TRUE(input.GetKeyUp(Key::Escape));
  EXPECT_FALSE(input.GetKey(Key::Escape));
}

TEST(InputFrameState, EventsPushedDuringAFrameWaitForTheNext) {
  Input input;
  input.QueuePress({1, 1});
  input.BeginFrame();
  // Pushed after BeginFrame, so it waits in the queue and the answers for the current frame do not
  // change.
  input.QueueRelease({1, 1});
  EXPECT_TRUE(input.GetMouseButtonDown(0)) << "the frame's state stays fixed";
  EXPECT_FALSE(input.GetMouseButtonUp(0));
  input.BeginFrame();
  EXPECT_TRUE(input.GetMouseButtonUp(0));
}

// A 1080 by 1920 screen with two buttons of 200 by 200, centred 300 to the left and right of the
// middle. A test passes one list of events per frame and then reads from clicks which button was
// clicked, in what order and, if wanted, in which frame.
class OrderedPointerEvents : public ::testing::Test {
 public:
  // The member initializers have already made the canvas object and both buttons by the time this
  // body runs. It adds the canvas components and the listeners.
  OrderedPointerEvents() {
    world.SetScreenSize({1080, 1920});
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<UIRect>();
    Listen(left, "A");
    Listen(right, "B");
  }
  Button* MakeButton(const std::string& name, Vector2 offset) {
    GameObject* o = world.CreateObject(name, canvas);
    auto* r = o->AddComponent<UIRect>();
    r->AnchoredPosition = offset;
    r->SizeDelta = {200, 200};
    o->AddComponent<Image>();
    return o->AddComponent<Button>();
  }
  void Listen(Button* button, const std::string& name) {
    // The flag noteFrames is read when the click happens and not when the listener is added, so a
    // derived class can still change it after this constructor has run.
    button->OnClick.Add([this, name] {
      clicks.push_back(noteFrames ? name + " frame " + std::to_string(world.Time().FrameCount()) : name);
    });
  }
  // The events are all pushed before the world runs, so they belong to one and the same frame.
  void Frame(std::vector<PlatformEvent> events) {
    for (const PlatformEvent& e : events) world.GetInput().Push(e);
    world.Frame(kFrame);
  }

  // The order of these members matters: canvas is made in world, and MakeButton uses both, so
  // neither may be moved below the buttons.
  World world;
  GameObject* canvas = world.CreateObject("Canvas");
  Button* left = MakeButton("A", {-300, 0});
  Button* right = MakeButton("B", {300, 0});
  // The middles of the buttons in screen coordinates: 540 - 300 = 240 and 540 + 300 = 840 across,
  // and 960, half the height, for both.
  const Vector2 overA{540 - 300, 960}, overB{540 + 300, 960};
  std::vector<std::string> clicks;
  bool noteFrames = true;
};

// The same two buttons, with clicks noted by name alone.
struct OrderedPointerEventsAtRandomScene : OrderedPointerEvents {
  OrderedPointerEventsAtRandomScene() { noteFrames = false; }
  // The test framework leaves this function pure virtual. Defining it lets the fixture be created
  // as an ordinary object, a new one for each replay.
  void TestBody() override {}
};

TEST_F(OrderedPointerEvents, AReleaseAndAPressInOneFrameClickTheFirstAndOnlyPressTheSecond) {
  Frame({PlatformEvent::PointerDown(0, overA)});
  // Taken in order, the release finishes the click on A before the press on B begins. Looking just
  // at the pointer's state at the end of the frame would miss the click on A.
  Frame({PlatformEvent::PointerUp(0, overA), PlatformEvent::PointerDown(0, overB)});
  EXPECT_EQ(clicks, (std::vector<std::string>{"A frame 2"})) << "B is only pressed so far";
  Frame({});
  Frame({PlatformEvent::PointerUp(0, overB)});
  EXPECT_EQ(clicks, (std::vector<std::string>{"A frame 2", "B frame 4"}));
}

TEST_F(OrderedPointerEvents, APressMovedOffAndReleasedElsewhereInOneFrameClicksNothing) {
  Frame(
      {PlatformEvent::PointerDown(0, overA), PlatformEvent::PointerMove(0, overB), PlatformEvent::PointerUp(0, overB)});
  // One more frame, so that a click delivered late would show as well.
  Frame({});
  EXPECT_TRUE(clicks.empty());
}

TEST_F(OrderedPointerEvents, EachFingerClicksWhatItPressed) {
  Frame({PlatformEvent::PointerDown(1, overA), PlatformEvent::PointerDown(2, overB)});
  // The second finger lifts first, so B is clicked first: the order follows the releases and not
  // the presses.
  Frame({PlatformEvent::PointerUp(2, overB)});
  Frame({PlatformEvent::PointerUp(1, overA)});
  EXPECT_EQ(clicks, (std::vector<std::string>{"B frame 2", "A frame 3"}));
}

TEST_F(OrderedPointerEvents, AFingerLiftedOverTheOtherFingersButtonClicksNothing) {
  Frame({PlatformEvent::PointerDown(1, overA), PlatformEvent::PointerDown(2, overB)});
  // Each button gets one press and one release, but from different fingers. Matching them without
  // regard to the finger would give two clicks.
  Frame({PlatformEvent::PointerUp(1, overB), PlatformEvent::PointerUp(2, overA)});
  EXPECT_TRUE(clicks.empty());
}

// Random presses, moves and releases of two fingers over two buttons and the
// space between them. However the events are spread over frames, the clicks
// are the same, and they are those the press-and-release rule gives when the
// events are taken one by one.
TEST(OrderedPointerEventsAtRandom, ClicksDoNotDependOnHowEventsFallIntoFrames) {
  // The middle of A, the middle of B, the gap between them, and a point in A's column but 540 away
  // from its middle, far outside its 200 by 200 square.
  const Vector2 spots[] = {{540 - 300, 960}, {540 + 300, 960}, {540, 960}, {540 - 300, 1500}};
  // States where the buttons are for these four spots alone; it is no general hit test, as it
  // compares for the exact row 960.
  auto buttonAt = [](Vector2 p) -> std::string {
    if (p.y != 960) return "";
    return p.x < 540 ? "A" : p.x > 540 ? "B" : "";
  };
  // A fixed seed, so a failing round comes back on the next run.
  std::mt19937 random(11);
  for (int round = 0; round < 200; ++round) {
    std::vector<PlatformEvent> events;
    std::vector<std::string> expected;
    // The button each finger went down on, or an empty string for a press beside both.
    std::string pressedOn[2];
    bool down[2] = {false, false};
    for (int i = 0; i < 12; ++i) {
      int finger = static_cast<int>(random() % 2);
      Vector2 at = spots[random() % 4];
      // A raised finger can only press, and a lowered one moves or lifts, so no finger is pressed
      // twice or lifted without a press.
      if (!down[finger]) {
        events.push_back(PlatformEvent::PointerDown(finger, at));
        pressedOn[finger] = buttonAt(at);
      } else if (random() % 3 == 0) {
        events.push_back(PlatformEvent::PointerMove(finger, at));
        // Skips the flip of down[finger] below, since a moving finger stays down. What it pressed
        // stays as it was too: pressing A, passing over B and lifting over A is still a click on
        // A.
        continue;
      } else {
        events.push_back(PlatformEvent::PointerUp(finger, at));
        if (!pressedOn[finger].empty() && pressedOn[finger] == buttonAt(at)) expected.push_back(pressedOn[finger]);
      }
      down[finger] = !down[finger];
    }
    // Replays the same events on a new scene, either one to a frame or in random groups, and
    // returns the clicks.
    auto play = [&](bool oneEventPerFrame) {
      OrderedPointerEventsAtRandomScene scene;
      std::vector<PlatformEvent> frame;
      for (const PlatformEvent& e : events) {
        frame.push_back(e);
        // With one event per frame the random number is not drawn at all. Otherwise a frame ends
        // after an event with a chance of about one in three.
        if (oneEventPerFrame || random() % 3 == 0) {
          scene.Frame(frame);
          frame.clear();
        }
      }
      // Plays what is left after the last cut. The list may be empty, which is just a frame
      // without input.
      scene.Frame(frame);
      return scene.clicks;
    };
    std::vector<std::string> spread = play(true);
    std::vector<std::string> bunched = play(false);
    // Both are compared with the list built from the rule and not merely with each other, so a
    // mistake common to both ways of playing would be found.
    ASSERT_EQ(spread, expected) << "round " << round;
    ASSERT_EQ(bunched, expected) << "round " << round;
  }
}

}  // namespace
}  // namespace Engine
