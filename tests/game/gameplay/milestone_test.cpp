// Milestones: a number that first reaches a new multiple of 2048 halts the run
// behind the congratulation popup; going on speeds the descent up by 1 %.
#include <gtest/gtest.h>

#include "engine/ui/graphic.h"
#include "game/gameplay/grid.h"
#include "game/gameplay/number.h"
#include "game/screens/popups/congratulation.h"
#include "stand_ins/ads/ad_showing.h"
#include "tests/app/support/run_fixture.h"

namespace RunTests {
namespace {

using Scenes::Popups::Congratulation;

class Milestone : public RunFixture {
 protected:
  // A pair of `value` meeting in column 0; the merge grows one to twice it.
  void Merge(int value) {
    Board(json::array({{{"x", 0}, {"y", 0}, {"value", value}}}));
    Shoot(0, value);
  }
  float Speed() { return Report()["moveDownSpeed"]; }
  void MilestoneThenDeath();
};

TEST_F(Milestone, ThreeMilestonesLeaveTheDescentAtOnePointZeroOneCubed) {
  StartRun("fill=0");
  uint64_t grewAt = 0;
  Controller()->Grid->OnNextNumber.Add([&](Gameplay::Number*) { grewAt = World().Time().FrameCount(); });
  float expected = Speed();
  const struct {
    int pair;
    bool milestone;
  } merges[] = {{1024, true}, {2048, true}, {2048, false}, {4096, true}};
  for (const auto& m : merges) {
    SCOPED_TRACE(m.pair);
    Merge(m.pair);
    for (int i = 0; i < 60 && Popups().empty(); ++i) Frames(1);
    if (!m.milestone) {
      EXPECT_TRUE(Popups().empty()) << "a second 4096 is no new milestone";
      continue;
    }
    ASSERT_EQ(Popups(), std::vector<std::string>{"Congratulation"});
    EXPECT_NEAR(static_cast<double>(World().Time().FrameCount() - grewAt), 30, 1) << "half a second after it grew";
    EXPECT_EQ(Now(), State::PAUSE);
    EXPECT_EQ(TimeScale(), 1) << "a milestone halts the run, not the clock";
    Seconds(0.3);
    Congratulation* popup = Find<Congratulation>("Congratulation");
    EXPECT_EQ(popup->NumberText->Text, std::to_string(2 * m.pair));
    EXPECT_EQ(popup->NumberImage->Tint, Gameplay::Number::GetColorByNumber(2 * m.pair));
    ASSERT_TRUE(Click("ContinueBtn"));
    Seconds(0.3);
    EXPECT_TRUE(Popups().empty());
    EXPECT_EQ(Now(), State::PLAYING);
    expected += expected * 0.01f;
    EXPECT_FLOAT_EQ(Speed(), expected);
  }
  EXPECT_NEAR(Speed() / 0.05f, 1.030301f, 1e-5f) << "three milestones";
}

// One shot whose chain makes 2048 and then 4096: two milestones within half
// a second. Each gets its congratulation in turn, showing its own number, and
// each its speed-up.
TEST_F(Milestone, TwoMilestonesOfOneChainAreCongratulatedOneAfterTheOther) {
  StartRun("fill=0");
  Board(json::array({{{"x", 0}, {"y", 0}, {"value", 1024}}, {{"x", 1}, {"y", 0}, {"value", 2048}}}));
  Shoot(0, 1024);
  for (int number : {2048, 4096}) {
    SCOPED_TRACE(number);
    for (int i = 0; i < 120 && Popups().empty(); ++i) Frames(1);
    ASSERT_EQ(Popups(), std::vector<std::string>{"Congratulation"}) << "one congratulation at a time";
    Seconds(0.3);
    EXPECT_EQ(Find<Congratulation>("Congratulation")->NumberText->Text, std::to_string(number));
    ASSERT_TRUE(Click("ContinueBtn"));
    Seconds(0.3);
  }
  EXPECT_TRUE(Popups().empty());
  EXPECT_EQ(Now(), State::PLAYING);
  EXPECT_NEAR(Speed() / 0.05f, 1.0201f, 1e-5f) << "two milestones";
}

// 2048 made just before the run ends: the offer comes first, alone; the
// congratulation, with its speed-up, once the offer is taken and the run goes
// on; nothing of it when the run is over for good, not in the next run either.
TEST_F(Milestone, AMilestoneJustBeforeTheEndIsShownOnceTheRunGoesOnAndDroppedWithTheRun) {
  for (const bool accept : {true, false}) {
    SCOPED_TRACE(accept ? "offer taken" : "offer declined");
    StartRun("fill=0");
    MilestoneThenDeath();
    const float before = Speed();
    if (!accept) {
      ASSERT_TRUE(Click("CloseBtn") || (Seconds(2.6), Click("CloseBtn")));
      Seconds(0.3 + 1.05 + 0.55);
      ASSERT_EQ(Popups(), std::vector<std::string>{"GameOver"}) << "no congratulation over the game over";
      ASSERT_TRUE(Click("ReplayBtn"));
      Seconds(2);
      EXPECT_TRUE(Popups().empty()) << "nor in the next run";
      EXPECT_EQ(Now(), State::PLAYING);
      continue;
    }
    ASSERT_TRUE(Click("WatchBtn"));
    for (int i = 0; i < 180 && Popups() != std::vector<std::string>{"Congratulation"}; ++i) Frames(1);
    ASSERT_EQ(Popups(), std::vector<std::string>{"Congratulation"}) << "once the run goes on";
    EXPECT_EQ(Now(), State::PAUSE);
    Seconds(0.3);
    EXPECT_EQ(Find<Congratulation>("Congratulation")->NumberText->Text, "2048");
    ASSERT_TRUE(Click("ContinueBtn"));
    Seconds(0.3);
    EXPECT_TRUE(Popups().empty());
    EXPECT_EQ(Now(), State::PLAYING) << "the run goes on";
    EXPECT_FLOAT_EQ(Speed(), before + before * 0.01f);
  }
}

// A milestone reached while the pause popup is opening or open waits for it:
// the congratulation opens once the pause has closed, never over it, and its
// continue then resumes the run.
TEST_F(Milestone, AMilestoneDueUnderThePausePopupWaitsUntilItCloses) {
  for (const double pauseAfter : {0.0, 0.2}) {
    SCOPED_TRACE(pauseAfter);
    StartRun("fill=0");
    Board(json::array({{{"x", 0}, {"y", 0}, {"value", 1024}}}));
    Shoot(0, 1024);
    Seconds(pauseAfter);  // the congratulation is due half a second after the merge
    ASSERT_TRUE(Popups().empty());
    ASSERT_TRUE(Click("PauseBtn"));
    for (int frame = 0; frame < 90; ++frame) {
      ASSERT_EQ(Popups(), std::vector<std::string>{"Pause"}) << "frame " << frame;
      Frames(1);
    }
    ASSERT_TRUE(Click("ResumeBtn"));
    for (int i = 0; i < 60 && Popups().empty(); ++i) Frames(1);
    ASSERT_EQ(Popups(), std::vector<std::string>{"Congratulation"}) << "once the pause has closed";
    EXPECT_EQ(Now(), State::PAUSE);
    Seconds(0.3);
    ASSERT_TRUE(Click("ContinueBtn"));
    Seconds(0.3);
    EXPECT_TRUE(Popups().empty());
    EXPECT_EQ(Controller()->State().Stack(), std::vector<State>{State::PLAYING});
    Profile().ClearSavedGame();  // the pause saved it: the next start is a new run
  }
}

// 2048 made in a shot during whose turn another column reaches the dead
// line; the offer then stands alone.
void Milestone::MilestoneThenDeath() {
  Profile().AddRuby(5);
  Board(json::array({{{"x", 0}, {"y", 0}, {"value", 1024}}}));
  ASSERT_TRUE(Send({{"cmd", "set-next"}, {"value", 1024}})["ok"]);
  json board = Report()["board"];
  Send({{"cmd", "press"}, {"x", board["columnScreenX"][0]}, {"y", board["shootScreenY"]}});
  Frames(1);
  Send({{"cmd", "release"}, {"x", board["columnScreenX"][0]}, {"y", board["shootScreenY"]}});
  Frames(2);
  ASSERT_EQ(Now(), State::BLOCKED);
  // While the shot resolves, another column fills to the dead line: the turn's end is the run's.
  Gameplay::Grid* grid = Controller()->Grid.Get();
  std::vector<Data::NumberData> deep;
  for (int y = 0; y < kDeadlyDepth; ++y) deep.push_back({y % 2 ? 4 : 2, 3, y});
  Engine::Vector3 root = grid->Root->transform().LocalPosition();
  grid->Load(deep, {root.x, root.y});
  for (int i = 0; i < 120 && Now() != State::GAMEOVER; ++i) Frames(1);
  ASSERT_EQ(Now(), State::GAMEOVER);
  Seconds(1.3);
  ASSERT_EQ(Popups(), std::vector<std::string>{"OMC"}) << "the offer alone";
}

TEST_F(Milestone, WithAnInterstitialReadyTheRunGoesOnOnlyOnceItCloses) {
  StartRun("fill=1,latency=0.1,interstitialSeconds=1");
  Seconds(0.3);
  const float before = Speed();
  Merge(1024);
  Seconds(0.9);
  ASSERT_TRUE(Click("ContinueBtn"));
  EXPECT_EQ(Report()["ad"]["kind"], "interstitial");
  Seconds(0.5);
  EXPECT_EQ(Popups(), std::vector<std::string>{"Congratulation"});
  EXPECT_EQ(Now(), State::PAUSE);
  Seconds(0.6);
  ASSERT_TRUE(Click("AdCloseBtn"));
  Seconds(0.3);
  EXPECT_TRUE(Popups().empty());
  EXPECT_EQ(Now(), State::PLAYING);
  EXPECT_GT(Speed(), before);
}

TEST_F(Milestone, WithoutAnInterstitialTheRunGoesOnAtOnceAndOneIsAskedFor) {
  StartRun("fill=0");
  Merge(1024);
  Seconds(0.9);
  const int asked = Ads().LoadRequestCount(Sdk::AdKind::Interstitial);
  ASSERT_TRUE(Click("ContinueBtn"));
  EXPECT_EQ(Ads().LoadRequestCount(Sdk::AdKind::Interstitial), asked + 1);
  Seconds(0.3);
  EXPECT_EQ(Now(), State::PLAYING);
}

}  // namespace
}  // namespace RunTests
