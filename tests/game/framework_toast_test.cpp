// The toast: fades in, holds and fades out in 2.8 s of real time, shows the
// text it was given, and is neither restarted nor queued while showing.
#include <gtest/gtest.h>

#include "tests/game/support/framework_fixture.h"

namespace FrameworkTests {
namespace {

class ToastTest : public FrameworkFixture {
 protected:
  Engine::CanvasGroup* Toast() const {
    return manager->gameObject()->FindChild("Toast")->GetComponent<Engine::CanvasGroup>();
  }
  std::string Text() const { return Toast()->gameObject()->FindChild("Text")->GetComponent<Engine::Label>()->Text; }
  bool Showing() const { return Toast()->gameObject()->ActiveSelf(); }
};

TEST_F(ToastTest, HiddenUntilAsked) {
  Boot("Gameplay");
  EXPECT_FALSE(Showing());
}

// The game shows toasts from popups that stop the game's clock (a shared
// screenshot from the game-over popup); a toast on that clock would stay.
TEST_F(ToastTest, FadesInHoldsAndFadesOutOnRealTimeWithTheClockStopped) {
  Boot("Gameplay");
  world.Time().SetTimeScale(0);
  world.Frame(kFrame);

  manager->Toast("Saved to the cache folder");
  EXPECT_TRUE(Showing());
  EXPECT_EQ(Text(), "Saved to the cache folder");
  EXPECT_EQ(Toast()->Alpha, 0);

  struct Sample {
    double at;
    float alpha;
  };
  double now = 0;
  for (const Sample& s :
       {Sample{0.05, Engine::EaseValue(Engine::Ease::OutQuad, 0.05f / 0.15f)}, Sample{0.15, 1}, Sample{0.4, 1},
        Sample{2.65, 1}, Sample{2.75, 1 - Engine::EaseValue(Engine::Ease::OutQuad, 0.1f / 0.15f)}}) {
    Advance(s.at - now);
    now = s.at;
    SCOPED_TRACE(now);
    EXPECT_NEAR(Toast()->Alpha, s.alpha, 1e-3);
    EXPECT_TRUE(Showing());
  }
  Advance(2.8 - now + kFrame);
  EXPECT_FALSE(Showing()) << "gone after 2.8 s";
  EXPECT_EQ(Toast()->Alpha, 0);
}

TEST_F(ToastTest, AToastWhileOneShowsIsDroppedAndTheNextOneAfterItShows) {
  Boot("Gameplay");
  manager->Toast("first");
  Advance(2.5);
  manager->Toast("second");
  EXPECT_EQ(Text(), "first");
  Advance(0.3 + kFrame);
  EXPECT_FALSE(Showing()) << "the first one's time was not restarted";

  manager->Toast("third");
  EXPECT_TRUE(Showing());
  EXPECT_EQ(Text(), "third");
}

TEST_F(ToastTest, NeverTakesATapMeantForWhatIsUnderIt) {
  Boot("Gameplay");
  int clicks = 0;
  PauseCloseButton(clicks);
  // Move the close button under the toast.
  auto* button = world.FindObject("PauseCloseBtn")->GetComponent<Engine::UIRect>();
  auto* panel = world.FindObject("Panel")->GetComponent<Engine::UIRect>();
  auto* toastRect = Toast()->gameObject()->GetComponent<Engine::UIRect>();
  panel->AnchorMin = toastRect->AnchorMin;
  panel->AnchorMax = toastRect->AnchorMax;
  panel->AnchoredPosition = toastRect->AnchoredPosition;
  ASSERT_TRUE(Toast()->gameObject()->GetComponent<Engine::UIRect>()->GetScreenRect().Contains(
      button->GetScreenRect().Center()));

  manager->Toast("over the button");
  ASSERT_TRUE(Click("PauseCloseBtn"));
  EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace FrameworkTests
