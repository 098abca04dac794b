// The page's events become the engine's: positions turned to the engine's
// bottom-left origin, keys mapped, a pointer the system took released far
// off, and each frame holding at most one press or release of the pointer.
#include <gtest/gtest.h>

#include <vector>

#include "engine/backends/web/web_event_translator.h"

namespace Engine::Web {
namespace {

using Kind = WebEventKind;
using Type = PlatformEventType;
// Page positions count down from the top and the engine's count up from the bottom, so y becomes
// 800 - y: 30 turns into 770 and 799 into 1.
constexpr float kHeight = 800;

// Takes one frame's share only. What does not fit stays in the translator, so calling this
// repeatedly plays successive frames.
std::vector<PlatformEvent> Frame(WebEventTranslator& t) {
  std::vector<PlatformEvent> out;
  t.TakeFrame(kHeight, out);
  return out;
}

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
  // The last field of a key event carries the key code as a float. A cancel's own position, here
  // 12, 32, is thrown away for kNowhere on both axes, with no flip by the height. A resize keeps
  // its width and height as given.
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
    // A fresh translator for each case, so no event waiting from an earlier one can shift the
    // result.
    WebEventTranslator t;
    t.Add({&c.in, 1});
    std::vector<PlatformEvent> out = Frame(t);
    ASSERT_EQ(out.size(), 1u) << int(c.in.Kind);
    EXPECT_EQ(out[0].Type, c.out.Type) << int(c.in.Kind);
    EXPECT_EQ(out[0].PointerId, c.out.PointerId);
    EXPECT_EQ(out[0].Position.x, c.out.Position.x) << int(c.in.Kind);
    EXPECT_EQ(out[0].Position.y, c.out.Position.y) << int(c.in.Kind);
    EXPECT_EQ(out[0].KeyCode, c.out.KeyCode) << int(c.in.Kind);
    EXPECT_EQ(out[0].On, c.out.On) << int(c.in.Kind);
    EXPECT_EQ(out[0].Size, c.out.Size) << int(c.in.Kind);
  }
}

// An unmapped key, a key number outside the table, a resize to nothing and an unknown kind all
// vanish.
TEST(WebEventTranslator, WhatTheEngineDoesNotKnowIsDropped) {
  const WebEvent dropped[] = {{Kind::KeyDown, 0, 0, float(WebKey::Other)},
                              {Kind::KeyUp, 0, 0, 99},
                              {Kind::Resize, 0, 0, 1},
                              {static_cast<Kind>(42), 1, 2, 3}};
  WebEventTranslator t;
  t.Add(dropped);
  EXPECT_TRUE(Frame(t).empty());
  // Dropped means gone: an event that was merely held back would still be counted here.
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
  // The press at 2, 2 uses up the frame's one pointer change, so the frame ends before the release
  // at 4, 4.
  EXPECT_EQ(Types(Frame(t)), (std::vector<Type>{Type::PointerMove, Type::PointerDown, Type::PointerMove}));
  // The release opens this frame and the key follows it; the second press has to wait. Events
  // behind a waiting one wait too, which keeps the page's order.
  EXPECT_EQ(Types(Frame(t)), (std::vector<Type>{Type::PointerUp, Type::KeyDown}));
  EXPECT_EQ(Types(Frame(t)), (std::vector<Type>{Type::PointerDown}));
  // The cancel is what waits. It counts as a release, so it cannot share a frame with the press
  // before it.
  EXPECT_EQ(t.Waiting(), 1u);
  std::vector<PlatformEvent> last = Frame(t);
  ASSERT_EQ(Types(last), (std::vector<Type>{Type::PointerUp}));
  EXPECT_EQ(last[0].Position.x, WebEventTranslator::kNowhere);
  EXPECT_TRUE(Frame(t).empty());
  EXPECT_EQ(t.Waiting(), 0u);
}

}  // namespace
}  // namespace Engine::Web
