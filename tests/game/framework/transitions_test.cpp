// Popup transitions: on real time, so they play with the game's clock
// stopped; their lengths, eases and end values; and what the hooks see.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/tween/ease.h"
#include "tests/game/support/framework_fixture.h"

namespace FrameworkTests {
namespace {

using Engine::Ease;
using Engine::EaseValue;
using Lines = std::vector<std::string>;

constexpr float kBackdrop = 0.6f;  // the templates' backdrop opacity
constexpr float kPanelY = 40;      // the templates' panel height
constexpr float kPanelHeight = 600;

struct Parts {
  Engine::CanvasGroup* background;
  Engine::CanvasGroup* panel;
};

// What one transition should show `t` seconds into it.
struct Expected {
  float background, panelAlpha, panelScale, panelY;
};

struct TransitionCase {
  const char* popup;
  float duration;
  std::function<Expected(float t)> show;
  std::function<Expected(float t)> hide;
};

float Progress(Ease ease, float t, float duration) { return EaseValue(ease, t / duration); }

// `slide`: how far below its place the sliding panel starts, just out of sight.
std::vector<TransitionCase> Cases(float slide) {
  return {
      {"GameOver", 0.25f,
       [](float t) {
         return Expected{kBackdrop * Progress(Ease::OutQuad, t, 0.25f), Progress(Ease::OutQuad, t, 0.25f),
                         Progress(Ease::OutBack, t, 0.2f), kPanelY};
       },
       [](float t) {
         return Expected{kBackdrop * (1 - Progress(Ease::OutQuad, t, 0.25f)), 1 - Progress(Ease::OutQuad, t, 0.25f),
                         1 - Progress(Ease::InBack, t, 0.2f), kPanelY};
       }},
      {"Continue", 0.5f,
       [slide](float t) {
         return Expected{kBackdrop * Progress(Ease::OutQuad, t, 0.5f), 1, 1,
                         kPanelY - slide + slide * Progress(Ease::OutBack, t, 0.5f)};
       },
       [slide](float t) {
         return Expected{kBackdrop * (1 - Progress(Ease::OutQuad, t, 0.5f)), 1, 1,
                         kPanelY - slide * Progress(Ease::InBack, t, 0.5f)};
       }},
  };
}

class TransitionsTest : public FrameworkFixture {
 protected:
  Parts PartsOf(const std::string& popup) {
    GameObject* root = Instance(popup)->gameObject();
    return {root->FindChild("Background")->GetComponent<Engine::CanvasGroup>(),
            root->FindChild("Panel")->GetComponent<Engine::CanvasGroup>()};
  }
  // The panel's top, at its place, just under the screen's lower edge.
  // The canvas scales the 1080 x 1920 reference by the geometric mean of the two sides' ratios.
  float OutOfSight() {
    const Engine::Vector2Int screen = world.ScreenSize();
    const float scale = std::sqrt(screen.x / 1080.0f * (screen.y / 1920.0f));
    const float placeTop = screen.y / 2.0f + (kPanelY + kPanelHeight / 2) * scale;
    return placeTop / scale + Vesk::BotToTopAnimation::kClearance;
  }
  void ExpectLooks(const Parts& parts, const Expected& e) {
    EXPECT_NEAR(parts.background->Alpha, e.background, 1e-4);
    EXPECT_NEAR(parts.panel->Alpha, e.panelAlpha, 1e-4);
    Engine::Vector3 scale = parts.panel->transform().LocalScale();
    EXPECT_NEAR(scale.x, e.panelScale, 1e-4);
    EXPECT_NEAR(scale.y, e.panelScale, 1e-4);
    Engine::Vector3 at = parts.panel->transform().LocalPosition();
    EXPECT_NEAR(at.y, e.panelY, 1e-2);
    EXPECT_EQ(at.x, 0);
  }
  // Frame by frame through the transition with the clock stopped, checking
  // the looks against the curve at every frame; true once the hook is heard.
  void PlayThrough(const std::string& popup, float duration, const std::function<Expected(float)>& curve,
                   const std::string& hook) {
    Parts parts = PartsOf(popup);
    double elapsed = 0;
    while (elapsed + kFrame < duration - 1e-6) {
      world.Frame(kFrame);
      elapsed += kFrame;
      SCOPED_TRACE(elapsed);
      ExpectLooks(parts, curve(static_cast<float>(elapsed)));
      EXPECT_TRUE(journal.empty() || journal.back() != hook) << "heard before the end";
    }
    world.Frame(kFrame);
    world.Frame(kFrame);
    ExpectLooks(parts, curve(duration));
    EXPECT_EQ(std::count(journal.begin(), journal.end(), hook), 1);
  }
};

TEST_F(TransitionsTest, ShowAndHideFollowTheirCurvesOnRealTimeWithTheClockStopped) {
  Boot("Gameplay");
  world.Time().SetTimeScale(0);
  world.Frame(kFrame);
  const double stoppedAt = world.Time().Time();
  for (const TransitionCase& c : Cases(OutOfSight())) {
    SCOPED_TRACE(c.popup);
    const std::string p = c.popup;
    journal.clear();
    manager->Popup(p, true);
    ExpectLooks(PartsOf(p), c.show(0));
    PlayThrough(p, c.duration, c.show, p + ".OnShown");

    journal.clear();
    manager->Close(true);
    ExpectLooks(PartsOf(p), c.hide(0));
    PlayThrough(p, c.duration, c.hide, p + ".OnHidden");
    EXPECT_FALSE(Instance(p)->gameObject()->ActiveSelf());
  }
  EXPECT_EQ(world.Time().Time(), stoppedAt) << "the game clock never moved";
}

TEST_F(TransitionsTest, TheZoomCompletesWithThePanelsFadeNotItsShorterGrowth) {
  Boot("Gameplay");
  manager->Popup("GameOver", true);
  Parts parts = PartsOf("GameOver");
  Advance(0.21);
  EXPECT_EQ(parts.panel->transform().LocalScale(), (Engine::Vector3{1, 1, 1})) << "full size at 0.2 s";
  EXPECT_EQ(journal, (Lines{"GameOver.OnActived"}));
  Advance(0.05);
  EXPECT_EQ(journal, (Lines{"GameOver.OnActived", "GameOver.OnShown"}));
}

// Each transition sets its own start values from the origins it recorded
// when the popup was made, so a popup hidden (faded, shrunk, moved down) and
// deactivated comes back as authored, and never brighter than authored.
TEST_F(TransitionsTest, APopupComesBackAsAuthoredAfterBeingHidden) {
  Boot("Gameplay");
  for (const TransitionCase& c : Cases(OutOfSight())) {
    SCOPED_TRACE(c.popup);
    for (int opening = 0; opening < 3; ++opening) {
      manager->Popup(c.popup, true);
      Advance(c.duration + 0.05);
      ExpectLooks(PartsOf(c.popup), c.show(c.duration));
      manager->Close(true);
      Advance(c.duration + 0.05);
      ExpectLooks(PartsOf(c.popup), c.hide(c.duration));
    }
  }
}

TEST_F(TransitionsTest, AHideStartedDuringTheShowLetsTheShowFinishFirst) {
  Boot("Gameplay");
  for (const TransitionCase& c : Cases(OutOfSight())) {
    SCOPED_TRACE(c.popup);
    const std::string p = c.popup;
    journal.clear();
    manager->Popup(p, true);
    Advance(0.1);
    manager->Close(true, [] { Note("callback"); });
    Advance(1);
    EXPECT_EQ(journal, (Lines{p + ".OnActived", p + ".OnShown", p + ".OnHidden", p + ".OnDeactived", "callback"}));
    EXPECT_FALSE(Instance(p)->gameObject()->ActiveSelf());
  }
}

TEST_F(TransitionsTest, TheBaseTransitionCallsBackInsideShowAndHide) {
  Boot("Gameplay");
  Vesk::SceneAnimation* base = nullptr;
  manager->Popup("Messagebox", false);
  base = Instance("Messagebox")->SceneAnimation.Get();
  ASSERT_NE(base, nullptr);
  int calls = 0;
  base->Show([&] { ++calls; });
  EXPECT_EQ(calls, 1);
  base->Hide([&] { ++calls; });
  EXPECT_EQ(calls, 2);
  base->Show(nullptr);  // an empty callback is allowed
}

}  // namespace
}  // namespace FrameworkTests

namespace FrameworkTests {
namespace {

// The sliding panel starts and ends its move wholly under the screen's lower
// edge, on the reference shape, a tall phone and a squat tablet alike.
TEST_F(TransitionsTest, TheSlideStartsAndEndsOutOfSightOnEveryShape) {
  Boot("Gameplay");
  for (Engine::Vector2Int screen : {Engine::Vector2Int{1080, 1920}, Engine::Vector2Int{1080, 2640},
                                    Engine::Vector2Int{1170, 2532}, Engine::Vector2Int{1536, 2048}}) {
    SCOPED_TRACE(std::to_string(screen.x) + "x" + std::to_string(screen.y));
    world.SetScreenSize(screen);
    manager->Popup("Continue", true);
    const Engine::UIRect* panel = PartsOf("Continue").panel->gameObject()->GetComponent<Engine::UIRect>();
    auto top = [&] {
      const Engine::ScreenRect r = panel->GetScreenRect();
      return r.y + r.h;  // pixels from the bottom
    };
    EXPECT_LE(top(), 0) << "in sight as the show starts";
    world.Frame(kFrame);
    EXPECT_GT(top(), 0) << "the slide does not come up at once";
    for (int i = 0; i < 40; ++i) world.Frame(kFrame);
    EXPECT_GT(panel->GetScreenRect().y, 0) << "not in its place once shown";
    manager->Close(true);
    for (int i = 0; i < 29; ++i) world.Frame(kFrame);
    EXPECT_GT(top(), 0) << "gone before the hide's end";
    world.Frame(kFrame);
    world.Frame(kFrame);
    EXPECT_LE(top(), 0) << "in sight at the hide's end";
  }
}

}  // namespace
}  // namespace FrameworkTests
