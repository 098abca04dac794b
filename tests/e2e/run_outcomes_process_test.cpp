// How a run ends or goes on, driven through the real `upshot --headless`
// process: the one more chance and game over, the continue offer across
// processes, milestones, rubies and saving when the application goes away.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "support/process.h"

namespace {
using nlohmann::json;
namespace fs = std::filesystem;

constexpr int kDeadlyDepth = 8;  // a column this deep touches the dead line where the board starts

// One session's request lines; State() marks the answers to look at.
class Script {
 public:
  // Each request is one line and gets one answer line, so a position in _lines is also the index
  // of the answer. The builders return the script so that calls can be chained; State() returns an
  // index instead and ends the chain.
  Script& Line(const json& request) {
    _lines.push_back(request.dump());
    return *this;
  }
  Script& Frames(int n) { return Line({{"cmd", "frames"}, {"n", n}}); }
  // Past the first scene, which starts the services (a few frames), into the
  // menu or a saved run.
  Script& Booted() { return Frames(20); }
  // From the menu's play button to the gameplay screen.
  Script& ToTheRun() { return Booted().Click("PlayBtn").Frames(1); }
  // Sixty frames make a second. Rounding matters because a product such as 1.35 * 60 may fall just
  // under the whole number, and plain truncation would then lose a frame.
  Script& Seconds(double s) { return Frames(static_cast<int>(std::lround(s * 60))); }
  Script& Click(const std::string& name) { return Line({{"cmd", "click"}, {"name", name}}); }
  Script& Board(const json& cells) { return Line({{"cmd", "set-board"}, {"cells", cells}}); }
  // The values alternate 2, 4, 2, 4 up the column, so no two neighbours are equal and no merge can
  // shorten it before it touches the dead line.
  Script& Deadly() {
    json cells = json::array();
    for (int y = 0; y < kDeadlyDepth; ++y) cells.push_back({{"x", 0}, {"y", y}, {"value", y % 2 ? 4 : 2}});
    return Board(cells);
  }
  // Shoots `value` into `column`; the geometry is the runner's own, read once.
  Script& Shoot(int column, int value, const json& geometry) {
    // The script is complete before the process starts, so it cannot ask for the screen position
    // itself and has to be given it from an earlier run.
    double x = geometry["columnScreenX"][static_cast<size_t>(column)], y = geometry["shootScreenY"];
    Line({{"cmd", "set-next"}, {"value", value}});
    Line({{"cmd", "press"}, {"x", x}, {"y", y}});
    Frames(1);
    Line({{"cmd", "release"}, {"x", x}, {"y", y}});
    // Time for the shot to land and for what follows from it before the next request.
    return Frames(40);
  }
  Script& AppPause() { return Line({{"cmd", "app-pause"}, {"paused", true}}); }
  // The index of the state answer this adds.
  size_t State() {
    Line({{"cmd", "state"}});
    return _lines.size() - 1;
  }
  std::string Input() const {
    std::string text;
    for (const std::string& l : _lines) text += l + "\n";
    return text;
  }

 private:
  std::vector<std::string> _lines;
};

// Each test writes a whole script, noting the index State() returns at every moment of interest,
// then runs it in one process and looks up those answers. Processes of one test share the data
// folder, which is how a saved run or a profile reaches the next.
class RunOutcomes : public ::testing::Test {
 protected:
  // The default options give no ads, so accepting the one more chance offer is paid in rubies. The
  // number of answers is not checked here; the tests assert that their last index exists before
  // they read any.
  std::vector<json> Run(const Script& script, const std::string& options = "--ads fill=0") {
    TestSupport::ProcessRun run =
        TestSupport::RunProcess(std::string(UPSHOT_BINARY) + " --headless --seed 5 --data-dir " +
                                    TestSupport::ShellQuote(data.string()) + " " + options,
                                script.Input());
    EXPECT_EQ(run.Status, 0) << run.Err;
    std::vector<json> answers;
    std::istringstream out(run.Out);
    for (std::string line; std::getline(out, line);) answers.push_back(json::parse(line));
    return answers;
  }
  void WriteProfile(int rubies) {
    fs::create_directories(data);
    auto written = TestSupport::RunProcess(
        std::string(UPSHOT_BINARY) + " save write " + TestSupport::ShellQuote((data / "BDvtuHhlFEiDpJwkbWER").string()),
        json{{"BestScore", 0}, {"Ruby", rubies}}.dump());
    ASSERT_EQ(written.Status, 0) << written.Err;
  }
  // The board's columns and shooting height, as the runner reports them.
  json Geometry() {
    // This takes a process of its own and goes only as far as the gameplay screen, without
    // starting the run.
    Script s;
    s.ToTheRun();
    size_t at = s.State();
    auto a = Run(s);
    return a.at(at)["board"];
  }
  static Script Started() {
    Script s;
    s.ToTheRun().Click("StartBtn");
    return s;
  }

  TestSupport::TempDir temp;
  fs::path data = temp.Path() / "data";
};

// The first death is looked at twice: after ten frames the state is already GAMEOVER but no popup
// is up, and 1.05 seconds later the offer stands with time stopped. Accepting takes five of the
// seven rubies and cuts the column from eight cells to four. The second death leads directly to
// the game-over popup.
TEST_F(RunOutcomes, ARunThatDiesTwiceIsOfferedOneMoreChanceThenEnds) {
  WriteProfile(7);
  Script s = Started();
  s.Deadly().Frames(10);
  size_t dead = s.State();
  s.Seconds(1.05);
  size_t offer = s.State();
  s.Seconds(0.3).Click("WatchBtn").Seconds(0.3);
  size_t accepted = s.State();
  s.Deadly().Seconds(1.2);
  size_t over = s.State();
  auto a = Run(s);
  ASSERT_GT(a.size(), over);
  EXPECT_EQ(a[dead]["state"], "GAMEOVER");
  EXPECT_EQ(a[dead]["popups"], json::array());
  // The braces make an array of one string, which is the form the state has. With parentheses it
  // would be a bare string and the two could not be equal.
  EXPECT_EQ(a[offer]["popups"], json{"OMC"});
  EXPECT_EQ(a[offer]["timeScale"], 0);
  EXPECT_EQ(a[accepted]["popups"], json::array());
  EXPECT_EQ(a[accepted]["state"], "PLAYING");
  EXPECT_EQ(a[accepted]["rubies"], 2) << "paid with five rubies";
  EXPECT_EQ(a[accepted]["board"]["cells"].size(), static_cast<size_t>(kDeadlyDepth - 4));
  EXPECT_EQ(a[over]["popups"], json{"GameOver"}) << "no second offer";
  EXPECT_EQ(a[over]["timeScale"], 0);
  EXPECT_EQ(a[over]["vibrations"], 1);
}

// There is no profile with rubies here, so only the video can pay. The half second before the
// start is longer than the ad latency of 0.2 set below.
TEST_F(RunOutcomes, TheOfferPaidWithAVideoWatchedToItsEnd) {
  Script s;
  s.ToTheRun().Seconds(0.5).Click("StartBtn").Deadly().Seconds(1.35);
  size_t offer = s.State();
  s.Click("WatchBtn").Seconds(0.5);
  size_t watching = s.State();
  // Half a second of the two-second video has been watched, so two more seconds take it past its
  // end before it is closed.
  s.Seconds(2).Click("AdCloseBtn").Seconds(0.3);
  size_t accepted = s.State();
  auto a = Run(s, "--ads fill=1,latency=0.2,videoSeconds=2");
  ASSERT_GT(a.size(), accepted);
  EXPECT_EQ(a[offer]["popups"], json{"OMC"});
  EXPECT_EQ(a[watching]["ad"]["kind"], "rewarded");
  // 2 seconds less the 0.5 watched, with six frames of tolerance.
  EXPECT_NEAR(a[watching]["ad"]["secondsLeft"].get<double>(), 1.5, 0.1);
  EXPECT_EQ(a[accepted]["popups"], json::array());
  EXPECT_EQ(a[accepted]["state"], "PLAYING");
  EXPECT_EQ(a[accepted]["rubies"], 0);
}

TEST_F(RunOutcomes, TheOfferDeclinedByItsCountdownLeadsToGameOver) {
  Script s = Started();
  s.Deadly().Seconds(1.35);
  size_t offer = s.State();
  // Just short of the five seconds, so the offer must still be there. The 0.2 that follows passes
  // the limit; 0.3 and 1.05 are the times the first test also allows for a popup to close and for
  // one to appear after a death.
  s.Seconds(4.9);
  size_t late = s.State();
  s.Seconds(0.2 + 0.3 + 1.05);
  size_t over = s.State();
  auto a = Run(s);
  ASSERT_GT(a.size(), over);
  EXPECT_EQ(a[offer]["popups"], json{"OMC"});
  EXPECT_EQ(a[late]["popups"], json{"OMC"}) << "five seconds to decide";
  EXPECT_EQ(a[over]["popups"], json{"GameOver"});
  EXPECT_EQ(a[over]["saved"], false);
}

TEST_F(RunOutcomes, ARestoredRunIsOfferedToContinueWithThreeAnswers) {
  const json cells = json::parse(R"([{"x":1,"y":0,"value":8},{"x":3,"y":0,"value":32}])");
  // A null state marks the answer that leads back to the menu, where there is no run whose state
  // and cells could be compared.
  const struct {
    const char* button;
    const char* scene;
    const char* state;
    size_t cells;
  } answers[] = {
      {"PlayBtn", "Gameplay", "PLAYING", 2}, {"ReplayBtn", "Gameplay", "PLAYING", 0}, {"HomeBtn", "Menu", nullptr, 0}};
  for (const auto& answer : answers) {
    SCOPED_TRACE(answer.button);
    // Started() goes through the menu, and a save left by the previous answer would boot past it.
    fs::remove_all(data);
    Script saving = Started();
    // The first process only produces the save, by being paused with two numbers on the board. The
    // second one boots into it.
    saving.Board(cells).AppPause();
    size_t saved = saving.State();
    ASSERT_EQ(Run(saving).at(saved)["saved"], true);

    Script s;
    s.Booted();  // straight into the saved run
    size_t offer = s.State();
    s.Seconds(0.3).Click(answer.button).Seconds(0.3);
    size_t after = s.State();
    auto a = Run(s);
    ASSERT_GT(a.size(), after);
    EXPECT_EQ(a[offer]["popups"], json{"Continue"});
    EXPECT_EQ(a[offer]["stack"], (json{"PLAYING", "PAUSE"}));
    EXPECT_EQ(a[offer]["board"]["cells"].size(), 2u);
    EXPECT_EQ(a[offer]["saved"], false) << "offered once";
    EXPECT_EQ(a[after]["popups"], json::array());
    EXPECT_EQ(a[after]["screen"], answer.scene);
    if (answer.state) {
      EXPECT_EQ(a[after]["state"], answer.state);
      EXPECT_EQ(a[after]["board"]["cells"].size(), answer.cells);
    }
  }
}

// Each round puts one number on the board and shoots its equal into the same column; the merge
// opens the milestone popup, which pauses the run until it is dismissed. The speed is read after
// that.
TEST_F(RunOutcomes, ThreeMilestonesSpeedTheDescentUpByOnePercentEach) {
  const json geometry = Geometry();
  Script s = Started();
  std::vector<size_t> popups, after;
  for (int pair : {1024, 2048, 4096}) {
    s.Board(json::array({{{"x", 0}, {"y", 0}, {"value", pair}}})).Shoot(0, pair, geometry).Seconds(0.5);
    popups.push_back(s.State());
    s.Seconds(0.3).Click("ContinueBtn").Seconds(0.3);
    after.push_back(s.State());
  }
  auto a = Run(s);
  ASSERT_GT(a.size(), after.back());
  float speed = 0.05f;
  for (size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(a[popups[i]]["popups"], json{"Congratulation"});
    EXPECT_EQ(a[popups[i]]["state"], "PAUSE");
    EXPECT_EQ(a[after[i]]["state"], "PLAYING");
    // The expected value is built up in float, one step for each milestone, so that it rounds much
    // as the game's own does: 0.05, 0.0505, 0.051005, 0.05151505.
    speed += speed * 0.01f;
    EXPECT_FLOAT_EQ(a[after[i]]["moveDownSpeed"].get<float>(), speed);
  }
  // 1.01 cubed is 1.030301. Three steps of one percent of the starting speed would give 1.03,
  // which this tolerance tells apart.
  EXPECT_NEAR(a[after.back()]["moveDownSpeed"].get<double>() / 0.05, 1.030301, 1e-5);
}

TEST_F(RunOutcomes, ARubyIsCollectedByAShotAndNotByASlide) {
  const json geometry = Geometry();
  Script s = Started();
  s.Line({{"cmd", "set-ruby"}, {"column", 1}});
  size_t placed = s.State();
  s.Shoot(1, 8, geometry);
  size_t shot = s.State();
  // The 4 starts in row 3 with nothing above it, so it has to slide up to row 0, where the ruby
  // is. The shot goes into column 0 so that it cannot collect the ruby itself.
  s.Board(json::array({{{"x", 2}, {"y", 3}, {"value", 4}}})).Line({{"cmd", "set-ruby"}, {"column", 2}});
  s.Shoot(0, 8, geometry).Seconds(0.3);
  size_t slid = s.State();
  auto a = Run(s);
  ASSERT_GT(a.size(), slid);
  EXPECT_EQ(a[placed]["ruby"], (json{{"x", 1}, {"y", 0}}));
  EXPECT_EQ(a[shot]["ruby"], nullptr);
  EXPECT_EQ(a[shot]["rubies"], 1);
  EXPECT_EQ(a[slid]["ruby"], (json{{"x", 2}, {"y", 0}})) << "the 4 slid up onto it";
  // Still the one ruby from the first shot.
  EXPECT_EQ(a[slid]["rubies"], 1);
  bool restsThere = false;
  // The cells are searched, so the check does not depend on the order they are listed in.
  for (const json& c : a[slid]["board"]["cells"]) restsThere |= c["x"] == 2 && c["y"] == 0 && c["value"] == 4;
  EXPECT_TRUE(restsThere);
}

TEST_F(RunOutcomes, TheApplicationGoingAwaySavesTheRunUnlessItIsOver) {
  const json geometry = Geometry();
  const struct {
    const char* state;
    // A std::function rather than a plain function pointer, because one of the cases captures the
    // geometry.
    std::function<void(Script&)> reach;
    bool saved;
  } cases[] = {
      {"playing",
       [](Script& s) {
         s.Board(json::array({{{"x", 1}, {"y", 0}, {"value", 8}}}));
       },
       true},
      {"milestone popup",
       [&geometry](Script& s) {
         s.Board(json::array({{{"x", 0}, {"y", 0}, {"value", 1024}}})).Shoot(0, 1024, geometry).Seconds(0.6);
       },
       true},
      {"one more chance popup", [](Script& s) { s.Deadly().Seconds(1.2); }, false},
      {"game-over popup", [](Script& s) { s.Deadly().Seconds(1.2).Click("CloseBtn").Seconds(1.5); }, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.state);
    fs::remove_all(data);
    Script s = Started();
    c.reach(s);
    size_t before = s.State();
    s.AppPause();
    size_t after = s.State();
    auto a = Run(s);
    ASSERT_GT(a.size(), after);
    // Nothing may be saved before the pause, or the check after it would not show that the pause
    // did the saving.
    EXPECT_EQ(a[before]["saved"], false);
    EXPECT_EQ(a[after]["saved"], c.saved);
  }
  // Under the continue offer of a restored run, whose save the offer consumed.
  fs::remove_all(data);
  Script saving = Started();
  // Paused on a board nothing was put on. The answers are not needed, only the save this leaves in
  // the data folder.
  saving.AppPause();
  Run(saving);
  Script s;
  s.Booted();
  size_t offer = s.State();
  s.AppPause();
  size_t after = s.State();
  auto a = Run(s);
  ASSERT_GT(a.size(), after);
  EXPECT_EQ(a[offer]["popups"], json{"Continue"});
  EXPECT_EQ(a[offer]["saved"], false);
  // Showing the offer used up the save, so a pause at this moment has to write it again or the run
  // would be lost.
  EXPECT_EQ(a[after]["saved"], true);
}

}  // namespace
