// The pause button and its popup, the offer to continue a saved run, and
// saving the run when the application goes to the background.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <functional>

#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "game/gameplay/grid.h"
#include "game/gameplay/input_controller.h"
#include "game/gameplay/score.h"
#include "game/screens/popups/pause.h"
#include "stand_ins/ads/ad_showing.h"
#include "tests/app/support/run_fixture.h"

namespace RunTests {
namespace {

// The helpers are public because the answer and state tables below hold lambdas that call them
// through a PauseAndContinue reference. A TEST_F body is a class derived from this one, and C++
// does not let it reach protected members through a reference to the base.
class PauseAndContinue : public RunFixture {
 public:
  // A run with three numbers and 77 points.
  void StartScoredRun(const std::string& ads = "fill=0") {
    StartRun(ads);
    Board(json::parse(R"([{"x":1,"y":0,"value":8},{"x":3,"y":0,"value":32},{"x":3,"y":1,"value":2}])"));
    Controller()->Score->AddScore(77);
  }
  // Each entry reads "column,row=value". Vectors compare in order, so the tests also rely on the
  // cells being reported column by column and upwards by y within a column: 3,0 comes before 3,1.
  static std::vector<std::string> Expected() { return {"1,0=8", "3,0=32", "3,1=2"}; }
  // Pause, home, and back to the gameplay screen through the menu's play button.
  void LeaveAndComeBack() {
    // A failed ASSERT returns from this helper alone, not from the test that called it, so the
    // caller's later checks still run and may fail as a consequence. The wait lets the popup
    // finish opening before its button is pressed.
    ASSERT_TRUE(Click("PauseBtn"));
    Seconds(0.3);
    ASSERT_TRUE(Click("HomeBtn"));
    Frames(1);
    ASSERT_EQ(World().ActiveSceneName(), "Menu");
    ASSERT_TRUE(Click("PlayBtn"));
    // After these two frames the Continue popup is already listed when a saved run exists; callers
    // check for it without waiting any further.
    Frames(2);
    ASSERT_EQ(World().ActiveSceneName(), "Gameplay");
  }
  std::vector<std::string> BoardNumbers() {
    std::vector<std::string> out;
    // The report is kept in a local so that the cells outlive the loop. Ranging directly over a
    // part of a temporary report would leave the loop reading a destroyed object under the rules
    // before C++23.
    const json report = Report();
    for (const json& c : report["board"]["cells"])
      out.push_back(std::to_string(c["x"].get<int>()) + "," + std::to_string(c["y"].get<int>()) + "=" +
                    std::to_string(c["value"].get<int>()));
    return out;
  }
};

TEST_F(PauseAndContinue, ThePauseButtonHaltsAndSavesTheRunAndShowsItsScore) {
  StartScoredRun();
  ASSERT_TRUE(Click("PauseBtn"));
  // The stack lists the oldest state first: the halt is pushed on top of PLAYING, and resuming
  // pops it again.
  EXPECT_EQ(Controller()->State().Stack(), (std::vector<State>{State::PLAYING, State::PAUSE}));
  EXPECT_FALSE(Controller()->Grid->IsEnabled());
  EXPECT_FALSE(Controller()->InputController->IsEnabled());
  EXPECT_EQ(TimeScale(), 1) << "the clock runs under the pause popup";
  // The save is checked before the popup's opening time has passed, so it must come from the press
  // itself and not from the end of the transition.
  EXPECT_TRUE(Profile().HasSaved());
  EXPECT_EQ(SavedNumbers(), Expected());
  EXPECT_EQ(Profile().SavedData()->Score, 77);
  Seconds(0.3);
  EXPECT_EQ(Find<Scenes::Popups::Pause>("Pause")->ScoreText->Text, "77");

  ASSERT_TRUE(Click("ResumeBtn"));
  // The run is live again on the press, while the popup may take up to the 0.3 seconds below to
  // disappear.
  EXPECT_EQ(Now(), State::PLAYING);
  EXPECT_TRUE(Controller()->Grid->IsEnabled());
  EXPECT_TRUE(Controller()->InputController->IsEnabled());
  Seconds(0.3);
  EXPECT_TRUE(Popups().empty());
}

TEST_F(PauseAndContinue, ReplayFromThePauseDropsTheSavedRun) {
  StartScoredRun();
  ASSERT_TRUE(Click("PauseBtn"));
  Seconds(0.3);
  ASSERT_TRUE(Click("ReplayBtn"));
  EXPECT_FALSE(Profile().HasSaved());
  Seconds(0.3);  // closed, and the new run under way on a screen of its own
  EXPECT_EQ(Controller()->State().Stack(), std::vector<State>{State::PLAYING});
  EXPECT_TRUE(BoardNumbers().empty());
  // A started run is saved even with no numbers on its board, so the Continue offer is expected
  // here. A run still behind START is treated differently and saves nothing.
  LeaveAndComeBack();  // saves the empty run
  Seconds(0.3);
  EXPECT_EQ(Popups(), std::vector<std::string>{"Continue"});
}

TEST_F(PauseAndContinue, HomeKeepsTheRunSavedAndTheGameplayScreenOffersToContinueIt) {
  StartScoredRun();
  LeaveAndComeBack();
  // Restoring uses up the save: the numbers and score are already back on the screen behind the
  // popup, and the profile no longer holds them.
  EXPECT_FALSE(Profile().HasSaved()) << "the saved run is offered once";
  EXPECT_EQ(BoardNumbers(), Expected());
  EXPECT_EQ(Report()["score"], 77);
  EXPECT_EQ(Controller()->State().Stack(), (std::vector<State>{State::PLAYING, State::PAUSE}));
  EXPECT_FALSE(Controller()->StartBtn->gameObject()->ActiveSelf());
  EXPECT_EQ(Popups(), std::vector<std::string>{"Continue"}) << "opened the frame after the screen started";
}

TEST_F(PauseAndContinue, TheContinueOfferHasThreeAnswers) {
  const struct {
    const char* button;
    std::function<void(PauseAndContinue&)> check;
  } answers[] = {
      {"PlayBtn",
       [](PauseAndContinue& t) {
         EXPECT_EQ(t.Now(), State::PLAYING);
         EXPECT_EQ(t.BoardNumbers(), Expected());
         EXPECT_TRUE(t.Controller()->Grid->IsEnabled());
       }},
      {"ReplayBtn",
       [](PauseAndContinue& t) {
         // PLAYING alone on the stack means the new run skipped START; a screen waiting for START
         // has PAUSE on top as well.
         EXPECT_EQ(t.Controller()->State().Stack(), std::vector<State>{State::PLAYING});
         EXPECT_TRUE(t.BoardNumbers().empty());
         EXPECT_EQ(t.Report()["score"], 0);
         EXPECT_FALSE(t.Controller()->StartBtn->gameObject()->ActiveSelf()) << "a new run at once";
       }},
      {"HomeBtn",
       [](PauseAndContinue& t) {
         EXPECT_EQ(t.World().ActiveSceneName(), "Menu");
         // The save was used up on restoring, and going home from this popup does not write it
         // again, so the next visit shows START instead of an offer.
         EXPECT_FALSE(t.Profile().HasSaved()) << "the restored run is gone";
         ASSERT_TRUE(t.Click("PlayBtn"));
         t.Seconds(0.3);
         EXPECT_TRUE(t.Popups().empty()) << "nothing to continue";
         EXPECT_TRUE(t.Controller()->StartBtn->gameObject()->ActiveSelf());
       }},
  };
  for (const auto& answer : answers) {
    SCOPED_TRACE(answer.button);
    StartScoredRun();
    LeaveAndComeBack();
    Seconds(0.3);
    ASSERT_TRUE(Click(answer.button));
    Seconds(0.3);
    EXPECT_TRUE(Popups().empty());
    answer.check(*this);
  }
}

TEST_F(PauseAndContinue, ARestoredRunHasItsOwnOneMoreChance) {
  StartRun("fill=0");
  // With no video to watch, the chance costs rubies, and five is exactly its price. The balance is
  // then 0, yet the second offer must still open, because opening does not depend on being able to
  // pay.
  Profile().AddRuby(5);
  Die();
  Seconds(1.3);
  ASSERT_TRUE(Click("WatchBtn"));
  Seconds(0.3);
  // The flag is true once the chance has been used. It must be false after the restore, or the
  // next death would lead straight to the game over.
  ASSERT_TRUE(Controller()->HasOMC());
  LeaveAndComeBack();
  Seconds(0.3);
  ASSERT_TRUE(Click("PlayBtn"));
  Seconds(0.3);
  EXPECT_FALSE(Controller()->HasOMC());
  Die();
  Seconds(1.05);
  EXPECT_EQ(Popups(), std::vector<std::string>{"OMC"});
}

TEST_F(PauseAndContinue, ARunSavedWhenTheApplicationWentAwayIsOfferedAtTheNextStart) {
  StartScoredRun();
  ASSERT_TRUE(Send({{"cmd", "app-pause"}, {"paused", true}})["ok"]);
  // Start leaves the screen as it first comes up, so the restored board can be checked one frame
  // before the offer opens over it.
  Start("fill=0");
  EXPECT_EQ(BoardNumbers(), Expected());
  EXPECT_EQ(Report()["score"], 77);
  Frames(1);
  EXPECT_EQ(Popups(), std::vector<std::string>{"Continue"});
}

TEST_F(PauseAndContinue, ThePauseButtonDoesNothingOnceTheRunIsOver) {
  StartScoredRun();
  Die();
  // A true result from Click says only that the button was pressed, not that anything came of it,
  // so the checks below look at the popups, the save and the state.
  ASSERT_TRUE(Click("PauseBtn"));
  EXPECT_TRUE(Popups().empty());
  EXPECT_FALSE(Profile().HasSaved()) << "a dead run is not saved";
  EXPECT_EQ(Controller()->State().Stack(), std::vector<State>{State::GAMEOVER});
  Seconds(1);
  EXPECT_EQ(Popups(), std::vector<std::string>{"OMC"}) << "the offer opens alone";
}

// Before START nothing has been played: pausing there halts nothing more and
// saves nothing, and every answer of the popup (the pause button, Escape;
// resume, replay) leaves the run behind START, which starts it in one press.
TEST_F(PauseAndContinue, PausingBeforeStartLeavesTheRunBehindItsStartButton) {
  const struct {
    const char* open;
    const char* answer;
  } cases[] = {{"PauseBtn", "ResumeBtn"}, {"PauseBtn", "ReplayBtn"}, {"Escape", "ResumeBtn"}, {"Escape", "Escape"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.open) + " then " + c.answer);
    Start("fill=0");
    const std::vector<State> behindStart = Controller()->State().Stack();
    ASSERT_EQ(behindStart, (std::vector<State>{State::PLAYING, State::PAUSE}));
    // Escape is a key and not a button, so it goes in as a command and needs a frame to be
    // handled; the other names are clicked.
    auto press = [this](const std::string& what) {
      if (what != "Escape") return Click(what);
      Send({{"cmd", "key"}, {"name", "Escape"}});
      Frames(1);
      return true;
    };
    ASSERT_TRUE(press(c.open));
    Seconds(0.3);
    ASSERT_EQ(Popups(), std::vector<std::string>{"Pause"});
    // A second halt would make the stack PLAYING, PAUSE, PAUSE, and the single START press at the
    // end would then still leave the run halted.
    EXPECT_EQ(Controller()->State().Stack(), behindStart) << "no second halt";
    EXPECT_FALSE(Profile().HasSaved()) << "an unplayed board is no run to continue";
    ASSERT_TRUE(press(c.answer));
    Seconds(0.3);
    EXPECT_TRUE(Popups().empty());
    EXPECT_EQ(Controller()->State().Stack(), behindStart) << "still behind START";
    EXPECT_FALSE(Controller()->Grid->IsEnabled()) << "the board waits for START";
    ASSERT_TRUE(Click("StartBtn"));
    EXPECT_EQ(Controller()->State().Stack(), std::vector<State>{State::PLAYING}) << "one press starts it";
  }
}

TEST_F(PauseAndContinue, ReplayAndHomeFromThePauseShowALoadedInterstitialFirst) {
  for (const char* button : {"ReplayBtn", "HomeBtn"}) {
    SCOPED_TRACE(button);
    StartScoredRun("fill=1,latency=0.1");
    // The interstitial takes 0.1 seconds to load, so this wait has it ready before the popup's
    // button is pressed.
    Seconds(0.3);
    ASSERT_TRUE(Click("PauseBtn"));
    Seconds(0.3);
    ASSERT_TRUE(Click(button));
    EXPECT_EQ(Report()["ad"]["kind"], "interstitial");
  }
}

TEST_F(PauseAndContinue, TheLeaderboardButtonOpensTheLeaderboardOnceSignedIn) {
  // The menu's one sign-in of this process is declined.
  std::ofstream(data.Path() / "games.json") << R"({"signIn":"decline"})";
  // The temporary stream above closes at the end of its own statement, so the file is complete
  // before the game starts and can read it.
  StartRun("fill=0");
  ASSERT_TRUE(Click("PauseBtn"));
  Seconds(0.3);
  ASSERT_TRUE(Click("LeaderboardBtn"));
  Seconds(0.5);
  EXPECT_EQ(Report()["leaderboardOpen"], false) << "nobody has signed in";

  // Pausing saved the run. Left in place, the save would bring up the Continue popup after the
  // menu, and there would be no START button to press.
  Profile().ClearSavedGame();
  std::filesystem::remove(data.Path() / "games.json");
  Start("fill=0", "Menu");  // the menu asks the player to sign in
  Seconds(0.5);
  ASSERT_TRUE(Click("PlayBtn"));
  Frames(2);
  ASSERT_TRUE(Click("StartBtn"));
  ASSERT_TRUE(Click("PauseBtn"));
  Seconds(0.3);
  ASSERT_TRUE(Click("LeaderboardBtn"));
  Seconds(0.5);
  EXPECT_EQ(Report()["leaderboardOpen"], true);
  ASSERT_TRUE(Click("LeaderboardCloseBtn"));
  EXPECT_EQ(Report()["leaderboardOpen"], false);
  EXPECT_EQ(Popups(), std::vector<std::string>{"Pause"});
}

// ---------------------------------------------------------------------------
// Saving when the application goes to the background.

TEST_F(PauseAndContinue, TheApplicationGoingAwaySavesTheRunInEveryStateButGameOver) {
  const struct {
    const char* state;
    std::function<void(PauseAndContinue&)> reach;
    bool saves;
  } cases[] = {
      {"playing", [](PauseAndContinue&) {}, true},
      {"pause popup", [](PauseAndContinue& t) { ASSERT_TRUE(t.Click("PauseBtn")); }, true},
      {"milestone popup",
       [](PauseAndContinue& t) {
         // A 1024 shot into the column that already holds a 1024 brings up the milestone popup
         // within the 0.6 seconds below.
         t.Board(json::array({{{"x", 0}, {"y", 0}, {"value", 1024}}}));
         t.Shoot(0, 1024);
         t.Seconds(0.6);
         ASSERT_EQ(t.Popups(), std::vector<std::string>{"Congratulation"});
       },
       true},
      {"continue popup",
       [](PauseAndContinue& t) {
         t.LeaveAndComeBack();
         ASSERT_EQ(t.Popups(), std::vector<std::string>{"Continue"});
       },
       true},
      {"dead, before the offer", [](PauseAndContinue& t) { t.Die(); }, false},
      {"one more chance popup",
       [](PauseAndContinue& t) {
         t.Die();
         t.Seconds(1.1);
         ASSERT_EQ(t.Popups(), std::vector<std::string>{"OMC"});
       },
       false},
      {"game-over popup", [](PauseAndContinue& t) { t.GameOverNow(); }, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.state);
    // On the first pass no game is running yet, so there is no profile to clear. On later passes a
    // save left by the case before would be restored in place of the fresh run.
    if (app) Profile().ClearSavedGame();  // each case from a fresh run
    StartScoredRun();
    c.reach(*this);
    // Some of these states are reached by pausing, which saves by itself. Clearing here means that
    // a save found below can only come from the application going away.
    Profile().ClearSavedGame();
    // Coming back is sent before going away: in the other order the save just made would hide
    // whether coming back writes one.
    ASSERT_TRUE(Send({{"cmd", "app-pause"}, {"paused", false}})["ok"]);
    EXPECT_FALSE(Profile().HasSaved()) << "coming back saves nothing";
    ASSERT_TRUE(Send({{"cmd", "app-pause"}, {"paused", true}})["ok"]);
    EXPECT_EQ(Profile().HasSaved(), c.saves);
  }
}

}  // namespace
}  // namespace RunTests
