// Random play across a run's outcomes: shots, deaths, milestones, rubies, taps
// on whatever button is on screen, the application going away and coming back,
// ads filling or not, and time passing. After every step the run, its popups,
// the clock and the saved run must agree.
#include <gtest/gtest.h>

#include <random>
#include <set>

#include "app/runner/runner_run.h"
#include "game/gameplay/grid.h"
#include "game/gameplay/input_controller.h"
#include "game/gameplay/ruby.h"
#include "tests/app/support/run_fixture.h"

namespace RunTests {
namespace {

// Plays a run by seeded random actions on one fixture, so whatever one step leaves behind is where
// the next begins. The test body alternates Step, which performs a single action, with
// CheckInvariants, which compares what the screen, controller, profile and world each report.
// Shots and board layouts are sent only while a run is playing, whereas taps, ruby requests and ad
// settings go out on whatever screen is up. Popup names are collected on the way to prove that the
// play got somewhere.
const char* const kButtons[] = {"StartBtn",     "PauseBtn",       "WatchBtn",   "CloseBtn",      "ReplayBtn",
                                "HomeBtn",      "ShareBtn",       "SettingBtn", "ResumeBtn",     "LeaderboardBtn",
                                "PlayBtn",      "ContinueBtn",    "AdCloseBtn", "AdSkipBtn",     "LeaderboardCloseBtn",
                                "SoundToggle",  "ShopBtn",        "ThemeBtn",   "ThemeCloseBtn", "RatingNoBtn",
                                "RatingYesBtn", "MessageboxNoBtn"};

class RunRandomPlay : public RunFixture, public ::testing::WithParamInterface<unsigned> {
 public:
  // The test parameter is the seed, so a failing seed can be run again. Adding or removing a Pick
  // shifts all later choices of that seed.
  std::mt19937 rng{GetParam()};
  int Pick(int from, int to) { return std::uniform_int_distribution<int>(from, to)(rng); }
  bool OnGameplay() {
    Vesk::Controller* screen = Screens()->CurrentScene();
    return screen && screen->SceneName() == "Gameplay" && Controller();
  }
  static bool Contains(const std::vector<std::string>& popups, const char* name) { return Has(popups, name); }

  void Step() {
    // Both ends are inclusive, giving eleven values: a plain shot, a tap and passing time (8 and
    // 10, through default) get two each, the other actions one.
    switch (Pick(0, 10)) {
      case 0:
      case 1:
        if (OnGameplay() && Now() == State::PLAYING && Popups().empty()) {
          json board = Report()["board"];
          double x = board["columnScreenX"][static_cast<size_t>(Pick(0, 4))], y = board["shootScreenY"];
          Send({{"cmd", "set-next"}, {"value", 2 << Pick(0, 5)}});
          Send({{"cmd", "press"}, {"x", x}, {"y", y}});
          // A frame runs between press and release, so the two do not fall into the same frame.
          Frames(1);
          Send({{"cmd", "release"}, {"x", x}, {"y", y}});
        }
        break;
      case 2:
        if (OnGameplay() && Now() == State::PLAYING) Board(Column(Pick(0, 4), kDeadlyDepth));
        break;
      case 3:
        if (OnGameplay() && Now() == State::PLAYING) {
          // The board gets 1024, 2048 or 4096, and the next number is read back from it. The shot
          // into column 1 therefore meets its equal: 1024 on 1024 can make 2048.
          Board(json::array({{{"x", 1}, {"y", 0}, {"value", 1024 << Pick(0, 2)}}}));
          Send({{"cmd", "set-next"}, {"value", Report()["board"]["cells"][0]["value"]}});
          json board = Report()["board"];
          Send({{"cmd", "press"}, {"x", board["columnScreenX"][1]}, {"y", board["shootScreenY"]}});
          Frames(1);
          Send({{"cmd", "release"}, {"x", board["columnScreenX"][1]}, {"y", board["shootScreenY"]}});
        }
        break;
      case 4:
      case 5: {
        // One of the buttons on screen, as a player taps.
        std::vector<const char*> shown;
        for (const char* name : kButtons)
          if (App::FindClickTarget(World(), name)) shown.push_back(name);
        // The list must not be empty here, since Pick(0, -1) would be an invalid range.
        if (!shown.empty()) Click(shown[static_cast<size_t>(Pick(0, static_cast<int>(shown.size()) - 1))]);
        break;
      }
      case 9:
        // Both messages go out in one step, so the invariants are checked only after the return.
        Send({{"cmd", "app-pause"}, {"paused", true}});
        Send({{"cmd", "app-pause"}, {"paused", false}});
        break;
      case 6:
        Send({{"cmd", "set-ruby"}, {"column", Pick(0, 4)}});
        break;
      case 7:
        Send({{"cmd", "ads"}, {"fill", Pick(0, 1)}, {"videoSeconds", Pick(1, 4)}, {"interstitialSeconds", Pick(1, 3)}});
        break;
      default:
        Frames(Pick(1, 240));
        break;
    }
  }

  void CheckInvariants() {
    const std::vector<std::string> popups = Popups();
    EXPECT_EQ(std::set<std::string>(popups.begin(), popups.end()).size(), popups.size()) << "a popup opened twice";
    EXPECT_GE(Profile().Ruby(), 0);
    if (!OnGameplay()) return;
    Gameplay::GameController* run = Controller();
    const bool endOfRun = Contains(popups, "OMC") || Contains(popups, "GameOver");
    // Comparing two booleans checks both directions: a stopped clock without such a popup fails,
    // and so does a running clock under one.
    EXPECT_EQ(TimeScale() == 0, endOfRun) << "the clock stops exactly while an end-of-run popup is open";
    EXPECT_FALSE(Contains(popups, "OMC") && Contains(popups, "GameOver"));
    if (endOfRun) {
      EXPECT_EQ(Now(), State::GAMEOVER);
      EXPECT_FALSE(Contains(popups, "Pause")) << "no pause screen under the end of a run";
    }
    // This hangs on the state, not on endOfRun, so it also holds for a dead run with neither popup
    // open.
    if (Now() == State::GAMEOVER) {
      EXPECT_FALSE(Profile().HasSaved()) << "a dead run is not kept";
    }
    if (Contains(popups, "Pause")) {
      EXPECT_EQ(Now(), State::PAUSE);
    }
    if (Now() == State::PLAYING && popups.empty()) {
      EXPECT_TRUE(run->Grid->IsEnabled()) << "a run in play that cannot sink";
      EXPECT_TRUE(run->InputController->IsEnabled()) << "a run in play that cannot be aimed";
    }
    const size_t rubies = World().FindObjectsOfType<Gameplay::Ruby>().size();
    EXPECT_LE(rubies, 1u);
    // A negative x means the run knows of no ruby, so a slot without an object fails just as an
    // object without a slot does.
    EXPECT_EQ(run->RubySlot().x >= 0, rubies == 1) << "the ruby the run knows is the one on the board";
  }
};

TEST_P(RunRandomPlay, TheRunItsPopupsTheClockAndTheSaveAgree) {
  StartRun("fill=1,latency=0.3,videoSeconds=2,interstitialSeconds=1");
  Profile().AddRuby(12);
  std::set<std::string> seen;
  // The loop ends at the first failure, because later steps would start from a state already known
  // to be wrong.
  for (int step = 0; step < 300 && !HasFailure(); ++step) {
    SCOPED_TRACE(::testing::Message() << "step " << step);
    Step();
    for (const std::string& p : Popups()) seen.insert(p);
    CheckInvariants();
  }
  EXPECT_GE(seen.size(), 3u) << "the play should reach several popups";
}

INSTANTIATE_TEST_SUITE_P(Seeds, RunRandomPlay, ::testing::Values(1u, 2u, 3u, 4u, 5u, 6u));

}  // namespace
}  // namespace RunTests
