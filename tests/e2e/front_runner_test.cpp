// The front of the game through the real `upshot --headless` process: the
// scenes as the game boots, the theme shop, the quit confirmation on Escape
// and what follows a quit, and the switches kept across runs.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "support/process.h"
#include "support/temp_dir.h"

namespace {
using nlohmann::json;
namespace fs = std::filesystem;

// Each test sends a whole script of JSON requests to a fresh headless process and checks the
// answers after it has ended. Request i is answered by a[i], so a request added in the middle of a
// script shifts the indexes of the checks that follow. Runs within one test share a data folder,
// which is how a profile written beforehand or a switch flipped earlier reaches the next process.
const std::string kToTheMenu = R"({"cmd":"frames","n":30})";
const std::string kState = R"({"cmd":"state"})";
// After the zoom of a popup that opens or closes.
const std::string kSettle = R"({"cmd":"frames","n":20})";

std::string Click(const std::string& name) { return json{{"cmd", "click"}, {"name", name}}.dump(); }

class FrontRunner : public ::testing::Test {
 protected:
  // Each output line has to be JSON: other text on standard output makes parse throw and fails the
  // test.
  std::vector<json> Run(const std::vector<std::string>& lines) {
    std::string input;
    for (const std::string& l : lines) input += l + "\n";
    TestSupport::ProcessRun run = TestSupport::RunProcess(
        std::string(UPSHOT_BINARY) + " --headless --seed 9 --data-dir " + TestSupport::ShellQuote(data.string()),
        input);
    status = run.Status;
    std::vector<json> answers;
    std::istringstream out(run.Out);
    for (std::string line; std::getline(out, line);) answers.push_back(json::parse(line));
    // A fatal assertion cannot stand in a function that returns a value, so a wrong count is
    // reported here and the test goes on with what it got.
    EXPECT_EQ(answers.size(), lines.size()) << run.Err;
    return answers;
  }
  // The profile file written as the save tool writes it.
  void WriteProfile(const std::string& profile) {
    fs::create_directories(data);
    auto written = TestSupport::RunProcess(
        std::string(UPSHOT_BINARY) + " save write " + TestSupport::ShellQuote((data / "BDvtuHhlFEiDpJwkbWER").string()),
        profile);
    ASSERT_EQ(written.Status, 0) << written.Err;
  }

  TestSupport::TempDir temp;
  // Initialised from temp, so it must stay declared after it.
  fs::path data = temp.Path() / "data";
  int status = -1;
};

TEST_F(FrontRunner, ANewPlayerBootsThroughTheFirstSceneIntoTheMenu) {
  auto a = Run({kState, R"({"cmd":"frames","n":1})", kState, kToTheMenu, kState});
  EXPECT_EQ(a[0]["scene"], "") << "nothing loaded before the first frame";
  EXPECT_EQ(a[2]["scene"], "Startup");
  EXPECT_EQ(a[4]["scene"], "Menu");
  EXPECT_EQ(a[4]["theme"], "classic");
  EXPECT_EQ(a[4]["themes"], json::array({"classic"}));
  EXPECT_EQ(a[4]["popups"], json::array());
  EXPECT_EQ(a[4]["quit"], false);
}

TEST_F(FrontRunner, ARunSavedLastTimeBootsStraightIntoTheGame) {
  // With a saved run in the profile, the same 30 frames that bring a new player to Menu end in
  // Gameplay.
  WriteProfile(R"({"BestScore":10,"Ruby":0,"Themes":["classic"],"CurrentTheme":"classic","HasSaved":true,
                   "SavedData":{"Numbers":[{"Value":8,"X":1,"Y":0}],"GridPosX":0,"GridPosY":0,"Score":10}})");
  auto a = Run({kToTheMenu, kState});
  EXPECT_EQ(a[1]["scene"], "Gameplay");
}

TEST_F(FrontRunner, TheShopSellsForRubiesAndUsesWhatIsOwned) {
  // 60 rubies lie between the two prices: ocean at 100 stays out of reach, candy at 50 leaves 10.
  WriteProfile(R"({"BestScore":0,"Ruby":60,"Themes":["classic"],"CurrentTheme":"classic"})");
  auto a = Run({kToTheMenu, Click("ThemeBtn"), kSettle, Click("Theme_ocean"), kState,  // 100: too dear
                Click("Theme_candy"), kState,                                          // 50: bought
                Click("Theme_candy"), kState,                                          // used; the shop closes
                Click("ThemeBtn"), kSettle, kState, R"({"cmd":"profile"})"});
  // The click on ocean is answered ok as well: only the state after it shows that nothing was
  // sold.
  for (const json& answer : a) EXPECT_TRUE(answer["ok"]) << answer.dump();
  EXPECT_EQ(a[4]["rubies"], 60);
  EXPECT_EQ(a[4]["themes"], json::array({"classic"}));
  EXPECT_EQ(a[6]["rubies"], 10);
  EXPECT_EQ(a[6]["themes"], json::array({"classic", "candy"}));
  // Buying does not change the theme in use: the first click on candy pays, the second, on the
  // same button, uses it.
  EXPECT_EQ(a[6]["theme"], "classic");
  EXPECT_EQ(a[6]["popups"], json::array({"Theme"}));
  EXPECT_EQ(a[8]["theme"], "candy");
  // No frame runs between the click and this state, so the shop leaves the list before any closing
  // zoom.
  EXPECT_EQ(a[8]["popups"], json::array());
  EXPECT_EQ(a[11]["popups"], json::array({"Theme"}));
  EXPECT_EQ(a[12]["profile"]["CurrentTheme"], "candy") << "saved";
  EXPECT_EQ(a[12]["profile"]["Ruby"], 10);
}

TEST_F(FrontRunner, EscapeAsksToQuitNoStaysAndYesEndsTheGame) {
  const std::string escape = R"({"cmd":"key","name":"Escape"})";
  // What Escape does depends on what is open: with nothing open it asks to quit, over the box it
  // answers no, over the shop it closes the shop.
  auto a = Run({kToTheMenu,
                escape,
                R"({"cmd":"frames","n":1})",
                kState,  // the box opens
                kSettle,
                escape,
                kSettle,
                kState,  // back says no
                escape,
                kSettle,
                Click("MessageboxNoBtn"),
                kSettle,
                kState,  // closed; the game goes on
                Click("ThemeBtn"),
                kSettle,
                escape,
                kSettle,
                kState,  // back closes the shop
                escape,
                kSettle,
                Click("MessageboxYesBtn"),
                kState,
                kSettle});
  EXPECT_EQ(a[3]["popups"], json::array({"Messagebox"}));
  EXPECT_EQ(a[7]["popups"], json::array());
  EXPECT_EQ(a[7]["quit"], false);
  EXPECT_EQ(a[12]["popups"], json::array());
  EXPECT_EQ(a[12]["quit"], false);
  EXPECT_EQ(a[17]["popups"], json::array());
  EXPECT_TRUE(a[20]["ok"]);
  EXPECT_EQ(a[20]["quit"], true) << "the answer of the click that quit says so";
  // After the quit the session still answers, one refusal per request, which keeps the count that
  // Run checks.
  for (size_t i : {21u, 22u}) {
    EXPECT_FALSE(a[i]["ok"]) << i;
    EXPECT_NE(a[i]["error"].get<std::string>().find("has quit"), std::string::npos) << a[i].dump();
  }
  EXPECT_EQ(status, 0) << "ends at the end of its input";
}

TEST_F(FrontRunner, TheSwitchesKeepTheirPlaceInTheNextRun) {
  auto first =
      Run({kToTheMenu, kState, Click("SettingBtn"), kSettle, Click("SoundToggle"), Click("VibrateToggle"), kState});
  EXPECT_EQ(first[1]["soundOn"], true);
  EXPECT_EQ(first[1]["vibrationOn"], true);
  EXPECT_EQ(first[6]["soundOn"], false);
  EXPECT_EQ(first[6]["vibrationOn"], false);
  const std::string stored = TestSupport::ReadText(data / "settings.txt");
  EXPECT_NE(stored.find("sound_option=0"), std::string::npos) << stored;
  EXPECT_NE(stored.find("vibrate_option=0"), std::string::npos) << stored;
  // The sound click starts from the stored off, so it must give on; a switch that came back as on
  // would flip to off.
  auto second = Run({kToTheMenu, kState, Click("SettingBtn"), kSettle, Click("SoundToggle"), kState});
  EXPECT_EQ(second[1]["soundOn"], false);
  EXPECT_EQ(second[1]["vibrationOn"], false);
  EXPECT_EQ(second[5]["soundOn"], true);
}

TEST_F(FrontRunner, EveryMenuButtonAndSwitchCanBeClickedByName) {
  auto a = Run({kToTheMenu, Click("PlayBtn"), R"({"cmd":"frames","n":1})", Click("StartBtn"), kState});
  EXPECT_TRUE(a[1]["ok"]);
  EXPECT_TRUE(a[3]["ok"]) << "the run's start button is there once the gameplay screen has loaded";
  EXPECT_EQ(a[4]["state"], "PLAYING");
  // SoundToggle is clicked straight after SettingBtn with no frames between, so a click by name
  // need not wait for the popup's zoom.
  auto b = Run({kToTheMenu, Click("ThemeBtn"), kSettle, Click("ThemeCloseBtn"), Click("LeaderboardBtn"),
                Click("SettingBtn"), Click("SoundToggle"), Click("VibrateToggle"), R"({"cmd":"key","name":"Nope"})"});
  for (size_t i = 1; i < 8; ++i) EXPECT_TRUE(b[i]["ok"]) << i << ": " << b[i].dump();
  EXPECT_FALSE(b[8]["ok"]);
  EXPECT_NE(b[8]["error"].get<std::string>().find("Escape"), std::string::npos);
}

}  // namespace
