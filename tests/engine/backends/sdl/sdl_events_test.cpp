// SDL's events as the game's: one pointer for the mouse or the first finger,
// no second press from SDL's copies of touches, the game's keys, quit,
// focus and pause.
#include <gtest/gtest.h>

#include "engine/backends/sdl/sdl_events.h"

namespace Engine {
namespace {

// A view of 540 x 960 drawable pixels with 100-pixel bars left and right, in
// a window of half that many points (a density of 2).
struct SdlEventsTest : ::testing::Test {
  // It remembers presses, fingers and minimising between events, so the order of the Take calls
  // within a test matters. GoogleTest builds a new fixture for each test, so nothing carries over
  // to the next.
  SdlEventTranslator translator;
  std::vector<PlatformEvent> out;

  // The view, the density and the whole drawable size. Mouse points are scaled by the density;
  // finger positions, being fractions, are scaled by the drawable size.
  SdlEventsTest() { translator.SetView({100, 0, 540, 960}, 2, {740, 960}); }

  // Clearing first means the result holds this one event's outcome only. It is returned as a copy,
  // which the next call leaves alone.
  std::vector<PlatformEvent> Take(const SDL_Event& e) {
    out.clear();
    translator.Translate(e, out);
    return out;
  }
  // SDL_Event is a union and motion and button events lay out their fields differently, so the
  // position must go into the member that matches the type. The button is ignored for motion.
  static SDL_Event Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
      e.motion.x = x;
      e.motion.y = y;
      e.motion.which = which;
    } else {
      e.button.x = x;
      e.button.y = y;
      e.button.button = button;
      e.button.which = which;
    }
    return e;
  }
  // SDL gives finger positions as fractions from 0 to 1, counted from the top left, not as pixels.
  static SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
  }
  // A nonzero repeat marks the further key-downs sent while a key is held.
  static SDL_Event KeyEvent(Uint32 type, SDL_Keycode key, Uint16 mod = 0, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.type = type;
    e.key.keysym.sym = key;
    e.key.keysym.mod = mod;
    e.key.repeat = repeat;
    return e;
  }
  // Window events share one SDL type; what happened is told by the second field.
  static SDL_Event Window(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
  }
};

// Compares these five fields whatever the type, so a key event that carries a stray position does
// not pass.
bool Same(const PlatformEvent& a, const PlatformEvent& b) {
  return a.Type == b.Type && a.PointerId == b.PointerId && a.Position == b.Position && a.KeyCode == b.KeyCode &&
         a.On == b.On;
}
::testing::AssertionResult Are(const std::vector<PlatformEvent>& seen, const std::vector<PlatformEvent>& want) {
  // The sizes are compared first, so the loop can index both lists.
  if (seen.size() != want.size()) return ::testing::AssertionFailure() << seen.size() << " events, not " << want.size();
  for (std::size_t i = 0; i < want.size(); ++i)
    if (!Same(seen[i], want[i]))
      return ::testing::AssertionFailure() << "event " << i << " is of type " << static_cast<int>(seen[i].Type)
                                           << " at " << seen[i].Position.x << "," << seen[i].Position.y;
  return ::testing::AssertionSuccess();
}

TEST_F(SdlEventsTest, TheMouseIsPointerZeroInViewPixelsFromTheBottomLeft) {
  // Window point (100, 10) is drawable pixel (200, 20): 100 into the view, 940 above its bottom.
  EXPECT_TRUE(Are(Take(Mouse(SDL_MOUSEBUTTONDOWN, 100, 10)), {PlatformEvent::PointerDown(0, {100, 940})}));
  // Window point (120, 480) is drawable pixel (240, 960): 140 into the view and on its bottom
  // edge.
  EXPECT_TRUE(Are(Take(Mouse(SDL_MOUSEMOTION, 120, 480)), {PlatformEvent::PointerMove(0, {140, 0})}));
  EXPECT_TRUE(Are(Take(Mouse(SDL_MOUSEBUTTONDOWN, 120, 480)), {}));  // already down
  EXPECT_TRUE(Are(Take(Mouse(SDL_MOUSEBUTTONUP, 120, 480)), {PlatformEvent::PointerUp(0, {140, 0})}));
  EXPECT_TRUE(Are(Take(Mouse(SDL_MOUSEBUTTONUP, 120, 480)), {}));
  // No pointer is down by now, so it is the right button itself that is ignored, not a second
  // press.
  EXPECT_TRUE(Are(Take(Mouse(SDL_MOUSEBUTTONDOWN, 120, 480, SDL_BUTTON_RIGHT)), {}));
}

TEST_F(SdlEventsTest, ATouchIsOnePressNotTwo) {
  // 0.5 of 740 is 370, less the 100-pixel bar 270; 0.25 of 960 is 240 from the top, so 720 from
  // the bottom.
  EXPECT_TRUE(Are(Take(Finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f)), {PlatformEvent::PointerDown(0, {270, 720})}));
  // SDL's mouse copy of the same touch.
  EXPECT_TRUE(Are(Take(Mouse(SDL_MOUSEBUTTONDOWN, 185, 120, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID)), {}));
  EXPECT_TRUE(Are(Take(Mouse(SDL_MOUSEMOTION, 185, 120, 0, SDL_TOUCH_MOUSEID)), {}));
  EXPECT_TRUE(Are(Take(Finger(SDL_FINGERMOTION, 7, 0.5f, 0.5f)), {PlatformEvent::PointerMove(0, {270, 480})}));
  EXPECT_TRUE(Are(Take(Finger(SDL_FINGERUP, 7, 0.5f, 0.5f)), {PlatformEvent::PointerUp(0, {270, 480})}));
  // The copy of the release comes after the finger has lifted, so copies have to be known by their
  // mouse id and not by whether a finger is down.
  EXPECT_TRUE(Are(Take(Mouse(SDL_MOUSEBUTTONUP, 185, 240, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID)), {}));
  EXPECT_TRUE(Are(Take(Finger(SDL_FINGERUP, 7, 0.5f, 0.5f)), {})) << "a finger lifts once";
}

TEST_F(SdlEventsTest, FurtherFingersKeepIdsOfTheirOwnAndThePrimaryGoesToTheFirstFree) {
  EXPECT_EQ(Take(Finger(SDL_FINGERDOWN, 1, 0.2f, 0.2f))[0].PointerId, 0);
  EXPECT_EQ(Take(Finger(SDL_FINGERDOWN, 2, 0.3f, 0.3f))[0].PointerId, 1);
  EXPECT_EQ(Take(Finger(SDL_FINGERMOTION, 2, 0.4f, 0.4f))[0].PointerId, 1);
  EXPECT_EQ(Take(Finger(SDL_FINGERUP, 1, 0.2f, 0.2f))[0].PointerId, 0);
  // Finger 1 gave up id 0, while finger 2 is still down and keeps 1. Finger 3 therefore takes 0,
  // and ids do not shift under a finger that is held.
  EXPECT_EQ(Take(Finger(SDL_FINGERDOWN, 3, 0.2f, 0.2f))[0].PointerId, 0) << "the first free id";
  EXPECT_EQ(Take(Finger(SDL_FINGERUP, 2, 0.4f, 0.4f))[0].PointerId, 1);
  EXPECT_TRUE(Are(Take(Finger(SDL_FINGERMOTION, 9, 0.4f, 0.4f)), {})) << "a finger never seen going down";
  // While the mouse is down, a finger is not the primary pointer.
  Take(Finger(SDL_FINGERUP, 3, 0.2f, 0.2f));
  // The mouse holds id 0 from here on, so the next finger gets 1 although no other finger is down.
  Take(Mouse(SDL_MOUSEBUTTONDOWN, 100, 100));
  EXPECT_EQ(Take(Finger(SDL_FINGERDOWN, 4, 0.2f, 0.2f))[0].PointerId, 1);
}

TEST_F(SdlEventsTest, TheGamesKeysRepeatOnlyWhenHoldingMakesSense) {
  struct Case {
    SDL_Keycode sdl;
    Key key;
    bool repeats;
  };
  for (Case c :
       {Case{SDLK_LEFT, Key::Left, true}, Case{SDLK_RIGHT, Key::Right, true}, Case{SDLK_UP, Key::Up, true},
        Case{SDLK_DOWN, Key::Down, true}, Case{SDLK_SPACE, Key::Space, false}, Case{SDLK_RETURN, Key::Enter, false},
        Case{SDLK_KP_ENTER, Key::Enter, false}, Case{SDLK_ESCAPE, Key::Escape, false},
        Case{SDLK_AC_BACK, Key::Escape, false}, Case{SDLK_BACKSPACE, Key::Backspace, false}}) {
    SCOPED_TRACE(SDL_GetKeyName(c.sdl));
    EXPECT_TRUE(Are(Take(KeyEvent(SDL_KEYDOWN, c.sdl)), {PlatformEvent::KeyDown(c.key)}));
    // The same key again with the repeat flag set: the arrows give another event, the other keys
    // none.
    EXPECT_EQ(Take(KeyEvent(SDL_KEYDOWN, c.sdl, 0, 1)).size(), c.repeats ? 1u : 0u);
    EXPECT_TRUE(Are(Take(KeyEvent(SDL_KEYUP, c.sdl)), {PlatformEvent::KeyUp(c.key)}));
  }
  EXPECT_TRUE(Are(Take(KeyEvent(SDL_KEYDOWN, SDLK_a)), {}));
  // Q without Ctrl is not one of the game's keys, so typing it neither quits nor sends anything.
  EXPECT_TRUE(Are(Take(KeyEvent(SDL_KEYDOWN, SDLK_q)), {}));
}

TEST_F(SdlEventsTest, CtrlQAndClosingTheWindowQuit) {
  // Each event sets the bit of one Ctrl key only. KMOD_CTRL holds both bits, so a test for
  // equality with it would miss these.
  EXPECT_TRUE(Are(Take(KeyEvent(SDL_KEYDOWN, SDLK_q, KMOD_LCTRL)), {PlatformEvent::Quit()}));
  EXPECT_TRUE(Are(Take(KeyEvent(SDL_KEYDOWN, SDLK_q, KMOD_RCTRL)), {PlatformEvent::Quit()}));
  EXPECT_TRUE(Are(Take(Window(SDL_WINDOWEVENT_CLOSE)), {PlatformEvent::Quit()}));
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  EXPECT_TRUE(Are(Take(quit), {PlatformEvent::Quit()}));
}

TEST_F(SdlEventsTest, FocusAndMinimisingAreTheApplicationsFocusAndPause) {
  // Losing focus alone gives no pause; the two are reported apart.
  EXPECT_TRUE(Are(Take(Window(SDL_WINDOWEVENT_FOCUS_LOST)), {PlatformEvent::Focus(false)}));
  EXPECT_TRUE(Are(Take(Window(SDL_WINDOWEVENT_MINIMIZED)), {PlatformEvent::Pause(true)}));
  EXPECT_TRUE(translator.Minimised());
  SDL_Event background{};
  background.type = SDL_APP_WILLENTERBACKGROUND;
  // The window is already minimised, so going to the background changes nothing. Pause is a state
  // and not a count: the single restore below ends it.
  EXPECT_TRUE(Are(Take(background), {})) << "one pause for one change";
  EXPECT_TRUE(Are(Take(Window(SDL_WINDOWEVENT_RESTORED)), {PlatformEvent::Pause(false)}));
  EXPECT_FALSE(translator.Minimised());
  EXPECT_TRUE(Are(Take(Window(SDL_WINDOWEVENT_RESTORED)), {})) << "restoring a window not minimised is no news";
  EXPECT_TRUE(Are(Take(Window(SDL_WINDOWEVENT_FOCUS_GAINED)), {PlatformEvent::Focus(true)}));
}

}  // namespace
}  // namespace Engine
