// The page's events become the engine's: positions turned to the engine's
// bottom-left origin, keys mapped, a pointer the system took released far
// off, and each frame holding at most one press or release of the pointer.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "engine/backends/web/web_event_translator.h"

namespace Engine::Web {
namespace {

using Kind = WebEventKind;
using Type = PlatformEventType;
// Both the translation and the expected values use this height: a page y of 30 becomes 800 - 30 =
// 770.
constexpr float kHeight = 800;

// Takes one frame's share; whatever may not go into it stays queued in the translator for the next
// call.
std::vector<PlatformEvent> Frame(WebEventTranslator& t) {
  std::vector<PlatformEvent> out;
  t.TakeFrame(kHeight, out);
  return out;
}

// Keeps the types alone, so a test on order can compare a frame with a short list.
std::vector<Type> Types(const std::vector<PlatformEvent>& events) {
  std::vector<Type> out;
  for (const PlatformEvent& e : events) out.push_back(e.Type);
  return out;
}

TEST(WebEventTranslator, EachEventBecomesTheEnginesOwn) {
  struct Case {
    WebEvent in;
    PlatformEvent out;
  };
  // Pointer rows flip y, as in 799 becoming 1, but a resize keeps its numbers since it is a size
  // and not a position. Keys travel as a float in the fourth field. A cancel loses its own
  // position, 12 and 32, and becomes a release at kNowhere.
  const Case cases[] = {
      {{Kind::PointerDown, 10, 30, 0}, PlatformEvent::PointerDown(0, {10, kHeight - 30})},
      {{Kind::PointerMove, 11, 31, 0}, PlatformEvent::PointerMove(0, {11, kHeight - 31})},
      {{Kind::PointerUp, 12, 799, 0}, PlatformEvent::PointerUp(0, {12, 1})},
      {{Kind::PointerCancel, 12, 32, 0},
       PlatformEvent::PointerUp(0, {WebEventTranslator::kNowhere, WebEventTranslator::kNowhere})},
      {{Kind::KeyDown, 0, 0, float(WebKey::Escape)}, PlatformEvent::KeyDown(Key::Escape)},
      {{Kind::KeyUp, 0, 0, float(WebKey::Enter)}, PlatformEvent::KeyUp(Key::Enter)},
      {{Kind::KeyDown, 0, 0, float(WebKey::Space)}, PlatformEvent::KeyDown(Key::Space)},
      {{Kind::KeyDown, 0, 0, float(WebKey::Backspace)}, PlatformEvent::KeyDown(Key::Backspace)},
      {{Kind::KeyDown, 0, 0, float(WebKey::Left)}, PlatformEvent::KeyDown(Key::Left)},
      {{Kind::KeyDown, 0, 0, float(WebKey::Right)}, PlatformEvent::KeyDown(Key::Right)},
      {{Kind::KeyDown, 0, 0, float(WebKey::Up)}, PlatformEvent::KeyDown(Key::Up)},
      {{Kind::KeyDown, 0, 0, float(WebKey::Down)}, PlatformEvent::KeyDown(Key::Down)},
      {{Kind::Focus, 0, 0, 0}, PlatformEvent::Focus(true)},
      {{Kind::Blur, 0, 0, 0}, PlatformEvent::Focus(false)},
      {{Kind::Resize, 1170, 2532, 3}, PlatformEvent::Resize({1170, 2532})},
  };
  for (const Case& c : cases) {
    // A fresh translator for each case keeps a press or release from one row from delaying the
    // event of another.
    WebEventTranslator t;
    t.Add({&c.in, 1});
    std::vector<PlatformEvent> out = Frame(t);
    ASSERT_EQ(out.size(), 1u) << int(c.in.Kind);
    EXPECT_EQ(out[0].Type, c.out.Type) << int(c.in.Kind);
    // All fields are compared for each kind, so those an event does not use must hold the same
    // defaults as in the event built by the engine's own factory.
    EXPECT_EQ(out[0].PointerId, c.out.PointerId);
    EXPECT_EQ(out[0].Position.x, c.out.Position.x) << int(c.in.Kind);
    EXPECT_EQ(out[0].Position.y, c.out.Position.y) << int(c.in.Kind);
    EXPECT_EQ(out[0].KeyCode, c.out.KeyCode) << int(c.in.Kind);
    EXPECT_EQ(out[0].On, c.out.On) << int(c.in.Kind);
    EXPECT_EQ(out[0].Size, c.out.Size) << int(c.in.Kind);
  }
}

TEST(WebEventTranslator, WhatTheEngineDoesNotKnowIsDropped) {
  // Four ways to be unknown: a key the page itself calls Other, a key code outside the mapping, a
  // resize to nothing, and a kind outside the enum.
  const WebEvent dropped[] = {{Kind::KeyDown, 0, 0, float(WebKey::Other)},
                              {Kind::KeyUp, 0, 0, 99},
                              {Kind::Resize, 0, 0, 1},
                              {static_cast<Kind>(42), 1, 2, 3}};
  WebEventTranslator t;
  t.Add(dropped);
  EXPECT_TRUE(Frame(t).empty());
  // Dropped events must not stay queued either, or a caller that loops until nothing waits would
  // never finish.
  EXPECT_EQ(t.Waiting(), 0u);
}

TEST(WebEventTranslator, AFrameHoldsOnePressOrReleaseTheNextWaits) {
  // A tap quicker than a frame, then another, with moves and keys between.
  const WebEvent page[] = {
      {Kind::PointerMove, 1, 1, 0},
      {Kind::PointerDown, 2, 2, 0},
      {Kind::PointerMove, 3, 3, 0},
      {Kind::PointerUp, 4, 4, 0},
      {Kind::KeyDown, 0, 0, float(WebKey::Escape)},
      {Kind::PointerDown, 5, 5, 0},
      {Kind::PointerCancel, 6, 6, 0},
  };
  WebEventTranslator t;
  t.Add(page);
  // The first frame ends before the release, which would be its second change. Moves do not count,
  // so the one after the press still fits.
  EXPECT_EQ(Types(Frame(t)), (std::vector<Type>{Type::PointerMove, Type::PointerDown, Type::PointerMove}));
  // The key goes out behind the release it followed on the page; the next press then closes the
  // frame.
  EXPECT_EQ(Types(Frame(t)), (std::vector<Type>{Type::PointerUp, Type::KeyDown}));
  EXPECT_EQ(Types(Frame(t)), (std::vector<Type>{Type::PointerDown}));
  // The cancel still waits, because it counts as a release and the frame already held a press.
  EXPECT_EQ(t.Waiting(), 1u);
  std::vector<PlatformEvent> last = Frame(t);
  ASSERT_EQ(Types(last), (std::vector<Type>{Type::PointerUp}));
  EXPECT_EQ(last[0].Position.x, WebEventTranslator::kNowhere);
  EXPECT_TRUE(Frame(t).empty());
  EXPECT_EQ(t.Waiting(), 0u);
}

TEST(WebEventTranslator, RandomPagesArriveWholeInOrderAtMostOneChangeAFrame) {
  // The fixed seed makes each run draw the same pages, so a failing round can be repeated.
  std::mt19937 random(11);
  // The two arrays run in parallel: index k picks both the event sent and the type expected back.
  // The pointer kinds come first, which the test k < 3 below relies on.
  const Kind kinds[] = {Kind::PointerDown, Kind::PointerMove, Kind::PointerUp, Kind::KeyDown};
  const Type types[] = {Type::PointerDown, Type::PointerMove, Type::PointerUp, Type::KeyDown};
  for (int round = 0; round < 200; ++round) {
    WebEventTranslator t;
    std::vector<Type> sentTypes, gotTypes;
    std::vector<float> sentX, gotX;  // pointer events carry their order in x
    auto takeFrame = [&] {
      // Read before the frame is taken, since taking it lowers the count.
      const bool waiting = t.Waiting() > 0;
      std::vector<PlatformEvent> frame = Frame(t);
      EXPECT_TRUE(!waiting || !frame.empty()) << "a frame takes something while events wait";
      int changes = 0;
      for (const PlatformEvent& e : frame) {
        changes += e.Type == Type::PointerDown || e.Type == Type::PointerUp;
        gotTypes.push_back(e.Type);
        if (e.IsPointer()) gotX.push_back(e.Position.x);
      }
      EXPECT_LE(changes, 1) << "round " << round;
    };
    for (int step = 0; step < 60; ++step) {
      std::vector<WebEvent> page;  // what the page saw between two frames
      for (int n = static_cast<int>(random() % 6); n > 0; --n) {
        const int k = static_cast<int>(random() % 4);
        // The number of events sent so far, so pointer events carry rising, distinct values, and a
        // swap or a repeat shows even between two moves.
        const float x = static_cast<float>(sentTypes.size());
        page.push_back({kinds[k], x, 0, float(WebKey::Enter)});
        sentTypes.push_back(types[k]);
        if (k < 3) sentX.push_back(x);
      }
      t.Add(page);
      takeFrame();
    }
    // At most 60 * 5 = 300 events are sent and a frame takes at least one while some wait, so 400
    // turns are enough; the cap ends the loop if the queue never drains.
    for (int extra = 0; t.Waiting() > 0 && extra < 400; ++extra) takeFrame();
    EXPECT_EQ(t.Waiting(), 0u);
    // Comparing the whole lists catches lost, repeated and reordered events at once.
    EXPECT_EQ(gotTypes, sentTypes) << "round " << round;
    EXPECT_EQ(gotX, sentX) << "round " << round;
  }
}

}  // namespace
}  // namespace Engine::Web
