// Drives the real `upshot --headless` process through its protocol.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "support/process.h"

namespace {
using nlohmann::json;
namespace fs = std::filesystem;

// Each test runs a list of protocol lines through a headless process with a fixed seed and reads
// the answers by index, with the exit status and error text that Run leaves in the fixture. All
// input is given up front, so a test that must first learn something, such as where the columns
// lie, runs a separate session for it. Sessions of one test share a data folder, and what one
// saves stays for the next unless the test clears it. Run does not check the number of answers,
// because a quit or a refused command line gives fewer.
class Runner : public ::testing::Test {
 protected:
  // Runs one session with these request lines and returns the answers.
  std::vector<json> Run(const std::vector<std::string>& lines, const std::string& extra = "") {
    std::string input;
    for (auto& l : lines) input += l + "\n";
    // The extra text goes last and unquoted, so it can hold several options with their values.
    TestSupport::ProcessRun run =
        TestSupport::RunProcess(std::string(UPSHOT_BINARY) + " --headless --seed 42 --data-dir " +
                                    TestSupport::ShellQuote((dir / "data").string()) + " " + extra,
                                input);
    exitStatus = run.Status;
    stderrText = run.Err;
    std::vector<json> answers;
    std::istringstream out(run.Out);
    // Standard output must hold nothing but JSON lines; anything else makes parse throw.
    for (std::string line; std::getline(out, line);) answers.push_back(json::parse(line));
    return answers;
  }

  // From the start, through the first scene and the menu, to the gameplay screen.
  static std::vector<std::string> ToTheRun() {
    // Three requests, so the first line a test adds is answered at index 3. The single frame after
    // the click lets the gameplay screen load.
    return {R"({"cmd":"frames","n":30})", R"({"cmd":"click","name":"PlayBtn"})", R"({"cmd":"frames","n":1})"};
  }

  static std::string Press(const char* kind, double x, double y) {
    return json{{"cmd", kind}, {"x", x}, {"y", y}}.dump();
  }

  TestSupport::TempDir temp;
  fs::path dir = temp.Path();
  int exitStatus = -1;
  std::string stderrText;
};

TEST_F(Runner, BadLinesGetAnErrorAndTheSessionGoesOn) {
  // In order: no JSON, an unknown command, no command, a negative count, an unknown element, 3
  // which is no power of two, and column 99 of a board with 5. The state at index 7 must still
  // work.
  auto a = Run({"not json", R"({"cmd":"fly"})", R"({"n":3})", R"({"cmd":"frames","n":-1})",
                R"({"cmd":"click","name":"Nowhere"})", R"({"cmd":"set-next","value":3})",
                R"({"cmd":"set-board","cells":[{"x":99,"y":0,"value":2}]})", R"({"cmd":"state"})"});
  ASSERT_EQ(a.size(), 8u);
  for (size_t i = 0; i < 7; ++i) {
    EXPECT_FALSE(a[i]["ok"]) << i;
    EXPECT_FALSE(a[i]["error"].get<std::string>().empty());
  }
  EXPECT_TRUE(a[7]["ok"]);
  EXPECT_EQ(exitStatus, 0);
}

// Numbers far out of range are refused before any cast (under the sanitizers a cast of
// 1e30 to an integer stops the process), a sentence shows control characters of the
// request escaped, and every line is answered, a blank one too.
TEST_F(Runner, HostileRequestsEachGetOnePrintableErrorLine) {
  std::vector<std::string> lines = ToTheRun();
  const size_t first = lines.size();
  // Each pair is a raw request line and the exact sentence expected. The check compares decoded
  // text: the \n in "d\nce" reaches the game as a real line break, and the answer must show it as
  // a backslash and an n. 1073741824 is 2 to the power 30, the largest power of two a signed
  // 32-bit integer holds.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"", "The line is empty: each line is one JSON request."},
      {" \t", "The line is empty: each line is one JSON request."},
      {R"({"cmd":"set-next","value":1e30})", "\"value\" must be a power of two from 2 to 1073741824."},
      {R"({"cmd":"set-next","value":-1e30})", "\"value\" must be a power of two from 2 to 1073741824."},
      {R"({"cmd":"set-board","cells":[{"x":0,"y":0,"value":1e30}]})",
       "cells[0]: \"value\" must be a power of two from 2 to 1073741824."},
      {R"({"cmd":"set-board","cells":[{"x":1e30,"y":0,"value":2}]})",
       "cells[0] lies outside the board of 5 columns and 10 rows."},
      {R"({"cmd":"set-board","cells":[{"x":0,"value":2}]})", "cells[0]: The request needs a number \"y\"."},
      {R"({"cmd":"set-board","cells":[],"rootLocalY":1e300})", "\"rootLocalY\" must lie between -1e30 and 1e30."},
      {R"({"cmd":"press","x":1e300,"y":0})", "\"x\" must lie between -1e30 and 1e30."},
      {R"({"cmd":"d\nce"})", "Unknown command \"d\\nce\"."},
      {R"({"cmd":"click","name":"a\tb\u0001"})", "There is no active interface element named \"a\\tb\\u0001\"."},
      {R"({"cmd":"key","name":"\r"})", "There is no key \"\\r\": use Left, Right, Space, Enter or Escape."},
      {"{\"cmd\":\"state\",\"x\":" + std::string(100000, '[') + std::string(100000, ']') + "}",
       "The line is nested more than 64 levels deep."},
  };
  for (const auto& [line, error] : cases) lines.push_back(line);
  lines.push_back(R"({"cmd":"state"})");
  auto a = Run(lines);
  // If a blank line went unanswered, each later answer would move up one place; the count catches
  // that before the sentences are compared.
  ASSERT_EQ(a.size(), lines.size()) << stderrText;
  for (size_t i = 0; i < cases.size(); ++i) {
    const json& answer = a[first + i];
    SCOPED_TRACE(cases[i].first);
    EXPECT_EQ(answer["ok"], false);
    EXPECT_EQ(answer["error"], cases[i].second);
  }
  EXPECT_EQ(a.back()["ok"], true) << "the session goes on";
  EXPECT_EQ(exitStatus, 0);
}

TEST_F(Runner, ApplicationPauseAndFocusAreTakenBetweenFrames) {
  // The first six are well formed: 2 frames, four notifications and 1 frame, so the frame count
  // ends at 3. The last three leave out the value, give a number for a boolean, and use the other
  // command's key.
  auto a = Run({R"({"cmd":"frames","n":2})", R"({"cmd":"app-focus","focused":false})",
                R"({"cmd":"app-pause","paused":true})", R"({"cmd":"app-pause","paused":false})",
                R"({"cmd":"app-focus","focused":true})", R"({"cmd":"frames","n":1})", R"({"cmd":"app-pause"})",
                R"({"cmd":"app-pause","paused":1})", R"({"cmd":"app-focus","paused":true})"});
  ASSERT_EQ(a.size(), 9u);
  for (size_t i = 0; i < 6; ++i) EXPECT_TRUE(a[i]["ok"]) << i << ": " << a[i].dump();
  EXPECT_EQ(a[5]["frame"], 3) << "no frame runs for a notification";
  for (size_t i = 6; i < 9; ++i) {
    EXPECT_FALSE(a[i]["ok"]) << i;
    EXPECT_NE(a[i]["error"].get<std::string>().find(i == 8 ? "focused" : "paused"), std::string::npos) << i;
  }
}

TEST_F(Runner, ARunStartsPausedBehindTheStartButton) {
  std::vector<std::string> script = ToTheRun();
  for (const char* line : {R"({"cmd":"state"})", R"({"cmd":"click","name":"StartBtn"})", R"({"cmd":"state"})",
                           R"({"cmd":"quit"})", R"({"cmd":"state"})"})
    script.push_back(line);
  auto a = Run(script);
  // Quit itself is answered, the state after it is not: 8 requests give 7 answers.
  ASSERT_EQ(a.size(), script.size() - 1) << "nothing is answered after quit";
  const size_t at = ToTheRun().size();
  EXPECT_EQ(a[at]["scene"], "Gameplay");
  // Two strings in braces make a JSON array, not a key and its value. PAUSE lies over PLAYING, and
  // the start button takes it off.
  EXPECT_EQ(a[at]["stack"], (json{"PLAYING", "PAUSE"}));
  EXPECT_EQ(a[at + 2]["state"], "PLAYING");
  EXPECT_EQ(a[at + 2]["board"]["columns"], 5);
  EXPECT_EQ(a[at + 2]["board"]["columnScreenX"].size(), 5u);
}

TEST_F(Runner, ScriptedGameShootsMergesAndSinksToTheDeadLine) {
  // A first session tells where the columns are on this screen.
  std::vector<std::string> probeScript = ToTheRun();
  probeScript.push_back(R"({"cmd":"state"})");
  auto probe = Run(probeScript);
  const json board = probe.back()["board"];
  double y = board["shootScreenY"];
  std::vector<std::string> script = ToTheRun();
  script.push_back(R"({"cmd":"click","name":"StartBtn"})");
  for (int c = 0; c < 5; ++c) {
    double x = board["columnScreenX"][c];
    // The shots are 2, 4, 8, 16 and 32, one per column, so no neighbours are equal and none merge.
    script.push_back(json{{"cmd", "set-next"}, {"value", 2 << c}}.dump());
    script.push_back(Press("press", x, y));
    script.push_back(R"({"cmd":"frames","n":1})");
    script.push_back(Press("move", x + 1, y));
    script.push_back(R"({"cmd":"frames","n":1})");
    script.push_back(Press("release", x + 1, y));
    script.push_back(R"({"cmd":"frames","n":60})");
  }
  script.push_back(R"({"cmd":"state"})");
  // A chain: 4 next to a 4 that then meets an 8.
  script.push_back(R"({"cmd":"set-board","cells":[{"x":0,"y":0,"value":8},{"x":1,"y":0,"value":4}]})");
  script.push_back(R"({"cmd":"set-next","value":4})");
  double x1 = board["columnScreenX"][1];
  script.push_back(Press("press", x1, y));
  script.push_back(R"({"cmd":"frames","n":1})");
  script.push_back(Press("release", x1, y));
  script.push_back(R"({"cmd":"frames","n":90})");
  script.push_back(R"({"cmd":"state"})");
  // Sink: a full column reaches below the visible board, so its lowest
  // numbers rest on the dead line.
  json column = json::array();
  // Alternating 2 and 4 keeps numbers next to one another unequal, so the column does not shrink
  // by merging.
  for (int r = 0; r < board["rows"].get<int>(); ++r) column.push_back({{"x", 2}, {"y", r}, {"value", r % 2 ? 4 : 2}});
  script.push_back(json{{"cmd", "set-board"}, {"cells", column}}.dump());
  script.push_back(R"({"cmd":"frames","n":10})");
  script.push_back(R"({"cmd":"state"})");

  auto a = Run(script);
  ASSERT_EQ(a.size(), script.size());
  for (const json& r : a) ASSERT_TRUE(r["ok"]) << r.dump();

  // Counted from the end: ten requests follow this state, and three follow the one after the
  // chain. A request added in between has to change these offsets.
  const json& afterShots = a[a.size() - 11];
  json cells = afterShots["board"]["cells"];
  ASSERT_EQ(cells.size(), 5u);
  for (int c = 0; c < 5; ++c) {
    EXPECT_EQ(cells[c]["x"], c);
    EXPECT_EQ(cells[c]["y"], 0);
    EXPECT_EQ(cells[c]["value"], 2 << c);
    EXPECT_EQ(cells[c]["state"], "NORMAL");
  }
  EXPECT_EQ(afterShots["state"], "PLAYING");

  const json& afterChain = a[a.size() - 4];
  const json& chainCells = afterChain["board"]["cells"];
  ASSERT_EQ(chainCells.size(), 1u);
  // A cell also carries its screen position, such as sx, so these four keys are compared and not
  // the whole object.
  for (const char* key : {"x", "y", "value", "state"})
    EXPECT_EQ(chainCells[0][key], json::parse(R"({"x":1,"y":0,"value":16,"state":"NORMAL"})")[key]) << key;
  EXPECT_NEAR(chainCells[0]["sx"].get<double>(), board["columnScreenX"][1].get<double>(), 0.01)
      << "a cell's screen centre lies on its column";
  // Each merge scores the number it makes, 8 and then 16, so 24 in all; the five shots before them
  // scored nothing.
  EXPECT_EQ(afterChain["score"], 8 + 16);

  const json& sunk = a.back();
  EXPECT_GT(sunk["deadZoneReports"].get<int>(), 0);
}

TEST_F(Runner, TheSameSeedReplaysTheSameRun) {
  std::vector<std::string> script = ToTheRun();
  script.push_back(R"({"cmd":"click","name":"StartBtn"})");
  for (int i = 0; i < 6; ++i) {
    script.push_back(Press("press", 540, 900));
    script.push_back(R"({"cmd":"frames","n":1})");
    script.push_back(Press("release", 540 + 200.0 * (i % 3), 900));
    script.push_back(R"({"cmd":"frames","n":50})");
  }
  script.push_back(R"({"cmd":"state"})");
  auto first = Run(script);
  // From the same start: the first run's rubies are in its profile.
  fs::remove_all(dir / "data");
  auto second = Run(script);
  ASSERT_FALSE(first.empty());
  EXPECT_EQ(first.back(), second.back());
  // Two empty boards would also be equal: the run must have shot and merged.
  EXPECT_GE(first.back()["board"]["cells"].size(), 2u);
  EXPECT_GT(first.back()["score"].get<int>(), 0);
}

TEST_F(Runner, TheProfileInTheDataDirectoryIsLoadedAtStart) {
  fs::create_directories(dir / "data");
  // The program's own save tool writes the file, so the test does not depend on its format. The
  // file name has to be the one the game loads at start.
  auto written = TestSupport::RunProcess(std::string(UPSHOT_BINARY) + " save write " +
                                             TestSupport::ShellQuote((dir / "data" / "BDvtuHhlFEiDpJwkbWER").string()),
                                         R"({"BestScore":321,"Ruby":9,"Themes":["classic"],"CurrentTheme":"classic"})");
  ASSERT_EQ(written.Status, 0) << written.Err;
  auto a = Run({R"({"cmd":"frames","n":10})", R"({"cmd":"profile"})"});
  ASSERT_EQ(a.size(), 2u);
  EXPECT_EQ(a[1]["profile"]["BestScore"], 321);
  EXPECT_EQ(a[1]["profile"]["Ruby"], 9);
}

TEST_F(Runner, ADamagedSaveIsKeptAsideAndAFreshProfileStarts) {
  fs::create_directories(dir / "data");
  // The stream is a temporary, closed at the end of this statement, so the text is written out
  // before the process starts.
  std::ofstream(dir / "data" / "BDvtuHhlFEiDpJwkbWER") << "not a save file";
  auto a = Run({R"({"cmd":"frames","n":10})", R"({"cmd":"profile"})"});
  ASSERT_EQ(a.size(), 2u);
  EXPECT_EQ(a[1]["profile"]["BestScore"], 0);
  int kept = 0;
  // Searching backwards from position 0 tests for a prefix; what follows "corrupt-" in the name is
  // left open.
  for (auto& entry : fs::directory_iterator(dir / "data"))
    if (entry.path().filename().string().rfind("BDvtuHhlFEiDpJwkbWER.corrupt-", 0) == 0) ++kept;
  EXPECT_EQ(kept, 1);
}

TEST_F(Runner, BadCommandLineIsRefusedWithAReason) {
  // The size lacks its height. With no requests there would be no answers in any case, so the exit
  // status and the message naming the option carry the check.
  auto a = Run({}, "--screen 10x");
  EXPECT_TRUE(a.empty());
  EXPECT_NE(exitStatus, 0);
  EXPECT_NE(stderrText.find("--screen"), std::string::npos);
}

}  // namespace
