// Opening and closing popups: the order of the hooks, the stack, reuse of
// one instance per popup, argument records.
#include <algorithm>

#include <gtest/gtest.h>

#include "tests/game/support/framework_fixture.h"
#include "tests/support/log_lines.h"

namespace FrameworkTests {
namespace {

using Lines = std::vector<std::string>;

// gtest builds a new fixture object for each test, so popup instances, the stack and the journal
// members start afresh and no test depends on the one before it.
class PopupLifecycleTest : public FrameworkFixture {};

TEST_F(PopupLifecycleTest, CurrentNamesTheTopPopupElseTheScreenElseEmpty) {
  world.LoadScene("Boot");
  world.Frame(kFrame);
  EXPECT_EQ(manager->Current(), "Empty") << "the first scene has no screen controller";

  world.LoadScene("Menu");
  world.Frame(kFrame);
  EXPECT_EQ(manager->Current(), "Menu");

  // No frame runs between these calls, so the name has to change inside Popup and Close
  // themselves, even for an opening that asks for animation.
  manager->Popup("Messagebox", true);
  EXPECT_EQ(manager->Current(), "Messagebox");
  manager->Popup("Pause", true);
  EXPECT_EQ(manager->Current(), "Pause");
  manager->Close(false);
  EXPECT_EQ(manager->Current(), "Messagebox");
  manager->Close(false);
  EXPECT_EQ(manager->Current(), "Menu");
}

// A popup made before the one it opens over is still drawn over it: the
// interface draws, and takes taps, in the order of the hierarchy.
TEST_F(PopupLifecycleTest, TheTopPopupIsTheLastUnderTheManagerWhicheverWasMadeFirst) {
  Boot("Gameplay");
  // Opening and closing both first fixes the order in which they are made: Messagebox, then Pause.
  // Reopening them the other way round then tells stack order from creation order.
  manager->Popup("Messagebox", false);
  manager->Popup("Pause", false);
  manager->Close(false);
  manager->Close(false);
  // Index among the parent's children. A higher index is later in the hierarchy, so it is drawn
  // over the lower ones.
  auto place = [&](const std::string& name) {
    const auto& siblings = Instance(name)->gameObject()->Parent()->Children();
    return std::find(siblings.begin(), siblings.end(), Instance(name)->gameObject()) - siblings.begin();
  };
  manager->Popup("Pause", false);
  manager->Popup("Messagebox", false);
  EXPECT_GT(place("Messagebox"), place("Pause")) << "the one on top of the stack, though made first";
  manager->Close(false);
  // Continue is made only now, while Messagebox is closed but still a sibling. The newcomer has to
  // land after the inactive one as well as after the open Pause.
  manager->Popup("Continue", false);
  EXPECT_GT(place("Continue"), place("Pause"));
  EXPECT_GT(place("Continue"), place("Messagebox"));
}

// Without a transition to wait for, opening and closing finish inside the call.
TEST_F(PopupLifecycleTest, WithoutATransitionToPlayEverythingRunsInsideTheCall) {
  struct Case {
    const char* popup;
    bool doAnimation;
  };
  Boot("Gameplay");
  // GameOver and Continue are listed without animation only, because animated they have something
  // to wait for: a fade on showing GameOver, a slide on hiding Continue. Pause and Messagebox must
  // finish inside the call even when animation is asked for.
  for (const Case& c : {Case{"Pause", true}, Case{"Pause", false}, Case{"Messagebox", true}, Case{"GameOver", false},
                        Case{"Continue", false}}) {
    SCOPED_TRACE(std::string(c.popup) + (c.doAnimation ? " animated" : " at once"));
    const std::string p = c.popup;
    // The comparisons below are of the whole journal, so lines from the previous case have to go
    // first.
    journal.clear();

    manager->Popup(p, c.doAnimation, std::make_shared<Greeting>("hi"));
    EXPECT_EQ(journal, (Lines{p + ".OnActived(hi)", p + ".OnShown(hi)"}));
    EXPECT_TRUE(Instance(p)->gameObject()->ActiveSelf());

    journal.clear();
    // The callback is expected last, after OnDeactived, so whoever closes a popup can count on its
    // hooks being over when the callback runs.
    manager->Close(c.doAnimation, [] { Note("callback"); });
    EXPECT_EQ(journal, (Lines{p + ".OnHidden", p + ".OnDeactived", "callback"}));
    EXPECT_FALSE(Instance(p)->gameObject()->ActiveSelf());
  }
}

TEST_F(PopupLifecycleTest, AShowTransitionPutsOnShownAfterItAndCurrentAlreadyNamesThePopup) {
  Boot("Gameplay");
  manager->Popup("GameOver", true, std::make_shared<Greeting>("score"));

  // Nothing is cleared after Boot, so this also requires Boot to leave the journal empty.
  EXPECT_EQ(journal, (Lines{"GameOver.OnActived(score)"}));
  EXPECT_EQ(manager->Current(), "GameOver");
  // The two waits bracket the end of the fade: still running at 0.2 s, over by 0.3 s in total.
  Advance(0.2);
  EXPECT_EQ(journal.size(), 1u) << "the panel's fade still runs";
  Advance(0.1);
  EXPECT_EQ(journal, (Lines{"GameOver.OnActived(score)", "GameOver.OnShown(score)"})) << "OnShown gets the same record";
}

TEST_F(PopupLifecycleTest, AHideTransitionPopsAtOnceAndFinishesAfterIt) {
  Boot("Gameplay");
  // Both are opened without animation, so the only transition being timed is the hide of Continue.
  manager->Popup("Pause", false);
  manager->Popup("Continue", false);
  journal.clear();

  // Closing splits in two: the stack is popped inside the call, while OnHidden, OnDeactived, the
  // deactivation and the callback wait for the slide to end, between 0.45 s and 0.55 s.
  manager->Close(true, [] { Note("callback"); });
  EXPECT_EQ(manager->Current(), "Pause") << "before OnHidden runs";
  EXPECT_TRUE(journal.empty());
  EXPECT_TRUE(Instance("Continue")->gameObject()->ActiveSelf()) << "still sliding out";

  Advance(0.45);
  EXPECT_TRUE(journal.empty());
  Advance(0.1);
  EXPECT_EQ(journal, (Lines{"Continue.OnHidden", "Continue.OnDeactived", "callback"}));
  EXPECT_FALSE(Instance("Continue")->gameObject()->ActiveSelf());
}

// A popup sliding out still covers the screen: a tap on its button there is
// taken, but neither the button nor anything beneath it answers. Opened
// again, it answers again.
TEST_F(PopupLifecycleTest, APopupThatIsClosingTakesTapsAndAnswersNone) {
  Boot("Gameplay");
  manager->Popup("Pause", false);
  manager->Popup("Continue", false);
  manager->Close(true);
  // Well inside the slide, which the test above finds still running at 0.45 s.
  Advance(0.1);
  journal.clear();
  // A true result from Click says that the tap was taken, not that a button answered; the empty
  // journal shows the latter.
  ASSERT_TRUE(Click("ContinueCloseBtn"));
  ASSERT_TRUE(Click("PauseCloseBtn"));  // where it lies, under the closing one
  EXPECT_TRUE(journal.empty()) << "nothing pressed";
  EXPECT_EQ(manager->OpenPopups(), (Lines{"Pause"}));

  // With the 0.1 s before, 0.6 s have passed, so the slide is over and this is a plain reopening,
  // not one that cuts a closing short.
  Advance(0.5);
  manager->Popup("Continue", false);
  journal.clear();
  ASSERT_TRUE(Click("ContinueCloseBtn"));
  EXPECT_EQ(journal, (Lines{"Continue(Clone).PressClose", "Continue.OnHidden", "Continue.OnDeactived"}));
}

TEST_F(PopupLifecycleTest, ClosingWithNothingOpenDropsTheCallback) {
  Boot("Gameplay");
  bool called = false;
  // Both ways of closing are tried, and a second is allowed to pass so that a callback merely put
  // off would be caught too. The screen stays current: Close takes popups off the stack, not
  // screens.
  manager->Close(true, [&] { called = true; });
  manager->Close(false, [&] { called = true; });
  Advance(1);
  EXPECT_FALSE(called);
  EXPECT_TRUE(journal.empty());
  EXPECT_EQ(manager->Current(), "Gameplay");
}

TEST_F(PopupLifecycleTest, PopupsStackAndCloseTopFirstWithoutTellingTheOnesBeneath) {
  Boot("Gameplay");
  manager->Popup("Pause", false);
  manager->Popup("Theme", false);
  manager->Popup("Messagebox", false);
  // OpenPopups lists the stack from the bottom up, so the top popup is the last name.
  EXPECT_EQ(manager->OpenPopups(), (Lines{"Pause", "Theme", "Messagebox"}));
  EXPECT_EQ(journal, (Lines{"Pause.OnActived", "Pause.OnShown", "Theme.OnActived", "Theme.OnShown",
                            "Messagebox.OnActived", "Messagebox.OnShown"}))
      << "opening one neither hides nor tells the one below";
  for (const char* name : {"Pause", "Theme", "Messagebox"})
    EXPECT_TRUE(Instance(name)->gameObject()->ActiveSelf()) << name;

  journal.clear();
  manager->Close(false);
  manager->Close(false);
  EXPECT_EQ(journal, (Lines{"Messagebox.OnHidden", "Messagebox.OnDeactived", "Theme.OnHidden", "Theme.OnDeactived"}))
      << "the popup that is on top again hears nothing";
  EXPECT_EQ(manager->OpenPopups(), (Lines{"Pause"}));
  EXPECT_TRUE(Instance("Pause")->gameObject()->ActiveSelf());
}

TEST_F(PopupLifecycleTest, EachPopupIsMadeOnceAndReusedWithItsState) {
  Boot("Gameplay");
  manager->Popup("Pause", false);
  JournalPopup* first = Instance("Pause");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->gameObject()->Parent()->Name(), "Popups") << "kept under the manager's object";
  manager->Close(false);

  manager->Popup("Pause", false);
  EXPECT_EQ(Instance("Pause"), first);
  // The counter belongs to the instance, so 2 shows that reopening neither made a new object nor
  // reset the old one.
  EXPECT_EQ(first->Openings, 2) << "state left from the first opening is still there";
  manager->Close(false);
  manager->Popup("Pause", false);

  auto count = [](const std::string& line) { return TestSupport::LogLinesSaying(line); };
  // Three openings in all: the first logs the making, the other two log a load of the instance
  // that was kept.
  EXPECT_EQ(count("new popup Pause"), 1);
  EXPECT_EQ(count("load popup Pause"), 2);
  int copies = 0;
  // Each comparison adds 0 or 1, which counts the copies under the manager's object. A second copy
  // would be missed by the pointer check if lookup kept returning the first.
  for (GameObject* child : first->gameObject()->Parent()->Children()) copies += child->Name() == "Pause(Clone)";
  EXPECT_EQ(copies, 1);
}

TEST_F(PopupLifecycleTest, OpeningAnOpenPopupPushesItAgainOnTheSameInstance) {
  Boot("Gameplay");
  manager->Popup("Theme", false);
  manager->Popup("Theme", false);
  EXPECT_EQ(manager->OpenPopups(), (Lines{"Theme", "Theme"}));
  // The second opening runs OnActived and OnShown again with no OnHidden between, so a popup's
  // hooks can't assume strict pairs when it is opened twice.
  EXPECT_EQ(journal, (Lines{"Theme.OnActived", "Theme.OnShown", "Theme.OnActived", "Theme.OnShown"}));
  EXPECT_EQ(Instance("Theme")->Openings, 2);
}

TEST_F(PopupLifecycleTest, APopupWithNoTemplateChangesNothing) {
  Boot("Gameplay");
  manager->Popup("Pause", false);
  journal.clear();

  manager->Popup("Shop", true);

  EXPECT_EQ(manager->OpenPopups(), (Lines{"Pause"}));
  EXPECT_EQ(manager->FindPopup("Shop"), nullptr);
  EXPECT_TRUE(journal.empty());
  EXPECT_TRUE(Engine::Log::Contains(Engine::LogLevel::Error, "Shop"));
  // The attempt is logged before the template turns out to be absent, so this Info line does not
  // mean that a popup was made.
  EXPECT_TRUE(Engine::Log::Contains(Engine::LogLevel::Info, "new popup Shop"));
  EXPECT_FALSE(Engine::Log::Contains(Engine::LogLevel::Error, "cannot load new popup!"));
}

TEST_F(PopupLifecycleTest, APopupReadsOnlyItsOwnKindOfRecord) {
  Boot("Gameplay");
  manager->Popup("Pause", false, std::make_shared<Greeting>("a"));
  manager->Close(false);
  manager->Popup("Pause", false, std::make_shared<OtherRecord>());
  manager->Close(false);
  manager->Popup("Pause", false);
  // The three openings differ only in their record: its own kind is printed as (a), another kind
  // as (not mine), and none leaves no brackets. The last also shows that the reused instance
  // doesn't hold on to an earlier record.
  EXPECT_EQ(journal, (Lines{"Pause.OnActived(a)", "Pause.OnShown(a)", "Pause.OnHidden", "Pause.OnDeactived",
                            "Pause.OnActived(not mine)", "Pause.OnShown(not mine)", "Pause.OnHidden",
                            "Pause.OnDeactived", "Pause.OnActived", "Pause.OnShown"}));
}

// Without this, the closing that was under way would deactivate the popup
// just opened: named on top of the stack but gone from the screen.
TEST_F(PopupLifecycleTest, ReopenedWhileItsHideRunsThatClosingEndsFirst) {
  Boot("Gameplay");
  for (const char* name : {"GameOver", "Continue"}) {
    SCOPED_TRACE(name);
    const std::string p = name;
    manager->Popup(p, true);
    // Lets the showing finish, so that what gets interrupted below is the hide alone, 0.1 s after
    // it began.
    Advance(1);
    manager->Close(true, [] { Note("callback"); });
    Advance(0.1);
    journal.clear();

    manager->Popup(p, true, std::make_shared<Greeting>("again"));
    // The old closing is completed in full inside the Popup call, its callback included, before
    // the new opening starts. OnShown is absent because the new show transition still has to run.
    EXPECT_EQ(journal, (Lines{p + ".OnHidden", p + ".OnDeactived", "callback", p + ".OnActived(again)"}));
    Advance(1);
    EXPECT_EQ(journal.back(), p + ".OnShown(again)");
    // Four lines from the reopening plus one OnShown. A leftover end of the old hide would add
    // more and deactivate the popup again.
    EXPECT_EQ(journal.size(), 5u) << "the old hide's end is not run a second time";
    EXPECT_EQ(manager->OpenPopups(), (Lines{p}));
    EXPECT_TRUE(Instance(p)->gameObject()->ActiveSelf());
    // Empties the stack without a transition, since the next name expects to be the only one open.
    manager->Close(false);
  }
}

TEST_F(PopupLifecycleTest, AButtonOnAPopupIsClickableAboveTheScreen) {
  Boot("Gameplay");
  int clicks = 0;
  PauseCloseButton(clicks);
  ASSERT_TRUE(Click("PauseCloseBtn"));
  EXPECT_EQ(clicks, 1);
}

TEST_F(PopupLifecycleTest, TheCloseButtonWiredInTheTemplateClosesTheCopy) {
  Boot("Gameplay");
  manager->Popup("Pause", false);
  manager->Popup("Theme", false);
  journal.clear();
  // The button is wired in the template, so the copy must have the wiring pointed at itself: the
  // journal names Theme(Clone) as the object pressed.
  ASSERT_TRUE(Click("ThemeCloseBtn"));
  EXPECT_EQ(journal, (Lines{"Theme(Clone).PressClose", "Theme.OnHidden", "Theme.OnDeactived"}));
  EXPECT_EQ(manager->OpenPopups(), (Lines{"Pause"}));
  // Pause answers once Theme is gone from above it, and closing it leaves the stack empty.
  ASSERT_TRUE(Click("PauseCloseBtn"));
  EXPECT_TRUE(manager->OpenPopups().empty());
}

}  // namespace
}  // namespace FrameworkTests
