// The run's popups answer once per opening: a double tap, or a tap that
// lands while the popup closes, acts once and never reaches the popup
// beneath; and the rating prompt waits for its game-over popup, never
// opening over the next run.
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_rect.h"
#include "game/framework/player_prefs.h"
#include "game/services/c.h"
#include "game/services/g.h"
#include "tests/app/support/run_fixture.h"

namespace RunTests {
namespace {

using Names = std::vector<std::string>;

class PopupAnswers : public RunFixture {
 protected:
  // The active button of that name, on top if several are.
  Engine::Button* Button(const std::string& name) {
    Engine::Button* found = nullptr;
    for (Engine::Button* b : World().FindObjectsOfType<Engine::Button>())
      if (b->gameObject()->Name() == name) found = b;
    return found;
  }
  Engine::Vector2 Centre(const std::string& name) {
    return Button(name)->gameObject()->GetComponent<Engine::UIRect>()->GetScreenRect().Center();
  }
  // A press and a release there (where the interface lays it out), over two frames.
  void Tap(Engine::Vector2 at) {
    app->PushInput(Engine::PlatformEvent::PointerDown(0, at));
    Frames(1);
    app->PushInput(Engine::PlatformEvent::PointerUp(0, at));
    Frames(1);
  }
  // The second answer: a tap where the first one went, or the button firing
  // again, as another way in to it would (the popup's own guard alone).
  void Again(const std::string& name, Engine::Vector2 at, bool tap) {
    if (tap)
      Tap(at);
    else
      Button(name)->OnClick.Invoke();
  }
  // The third game over of an unrated game, its prompt due a second after it is fully shown.
  void ThirdGameOver() {
    StartRun("fill=0");
    Vesk::PlayerPrefs::SetInt(C::SettingKeys::HasRated, 0);  // an earlier case may have said yes
    G::GameOverCounter = 2;
    GameOverNow();
  }
  int Cells() { return static_cast<int>(Report()["board"]["cells"].size()); }
};

TEST_F(PopupAnswers, TheRatingPromptAnsweredTwiceAnswersOnceAndTheGameOverStays) {
  for (const char* answer : {"RatingYesBtn", "RatingNoBtn"})
    for (const double gap : {0.05, 0.1, 0.2})
      for (const bool tap : {true, false}) {
        SCOPED_TRACE(std::string(answer) + " again after " + std::to_string(gap) + (tap ? " s, tapped" : " s, fired"));
        ThirdGameOver();
        Seconds(1.4);
        ASSERT_EQ(Popups(), (Names{"GameOver", "Rating"}));
        const Engine::Vector2 at = Centre(answer);
        Tap(at);
        Seconds(gap);
        Again(answer, at, tap);
        Seconds(0.5);
        EXPECT_EQ(Popups(), (Names{"GameOver"})) << "the game over beneath is still open";
        EXPECT_EQ(Report()["openedUrls"].size(), std::string(answer) == "RatingYesBtn" ? 1u : 0u) << "the store once";
        ASSERT_TRUE(Click("ReplayBtn"));
        Seconds(0.6);  // slid out; the new run under way
        EXPECT_EQ(Now(), State::PLAYING) << "and the player has a way on";
      }
}

// A second tap on REPLAY while the popup closes starts no second run: the
// new run's first numbers survive it.
TEST_F(PopupAnswers, TwoTapsOnReplayStartOneRun) {
  for (const bool tap : {true, false}) {
    SCOPED_TRACE(tap ? "tapped" : "fired");
    StartRun("fill=0");
    GameOverNow();
    const Engine::Vector2 at = Centre("ReplayBtn");
    Tap(at);
    Seconds(0.1);
    Again("ReplayBtn", at, tap);
    Seconds(0.5);
    EXPECT_TRUE(Popups().empty());
    ASSERT_EQ(Now(), State::PLAYING);
    Board(Column(2, 3));
    Seconds(0.5);
    EXPECT_EQ(Cells(), 3) << "the board of the new run stays";
    EXPECT_EQ(Now(), State::PLAYING);
  }
}

// The prompt's wait belongs to its game-over popup: left before the prompt
// came (or as it comes, while the popup closes), no prompt opens over the new
// run; the next game over asks instead.
TEST_F(PopupAnswers, ThePromptNeverOpensOverTheNextRunAndTheNextGameOverAsks) {
  for (const double replayAfter : {0.2, 0.6, 0.65}) {
    SCOPED_TRACE(replayAfter);
    ThirdGameOver();
    Seconds(replayAfter);
    ASSERT_EQ(Popups(), (Names{"GameOver"}));
    ASSERT_TRUE(Click("ReplayBtn"));
    for (int frame = 0; frame < 120; ++frame) {
      Frames(1);
      ASSERT_TRUE(Popups().empty()) << "frame " << frame << " of the new run";
    }
    EXPECT_EQ(Now(), State::PLAYING);
    EXPECT_EQ(Report()["ratingPrompts"], 0);

    GameOverNow();
    Seconds(1.4);
    EXPECT_EQ(Popups(), (Names{"GameOver", "Rating"})) << "owed to the next game over";
    EXPECT_EQ(Report()["ratingPrompts"], 1);
  }
}

}  // namespace
}  // namespace RunTests
