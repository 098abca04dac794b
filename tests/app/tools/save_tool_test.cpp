// `upshot save dump` and `upshot save write`, run as the real program.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/lock_held_elsewhere.h"
#include "support/process.h"

namespace {

using ToolRun = TestSupport::ProcessRun;

// Only the program's path is quoted here. The arguments reach the shell as they are, so callers
// put quotes around file names themselves.
ToolRun RunUpshot(const TestSupport::TempDir&, const std::string& arguments, const std::string& input = "") {
  return TestSupport::RunProcess(TestSupport::ShellQuote(UPSHOT_BINARY) + " " + arguments, input);
}

// Laid out exactly as the tool prints it, in key order and without spaces, because the dump is
// compared byte for byte. It includes a letter outside ASCII, a null entry among the numbers, and
// an infinity, which JSON can only carry as a string.
const std::string Board =
    R"({"BestScore":40,"Ruby":3,"Themes":["classic","néon"],"CurrentTheme":"néon","HasSaved":true,)"
    R"("SavedData":{"Numbers":[{"Value":2,"X":0,"Y":0},null],"GridPosX":0.5,"GridPosY":"-Infinity","Score":12}})";

bool IsOneLine(const std::string& text) {
  // The first line break must also be the last character, so empty text, text without a final
  // break and text of two lines all fail.
  return !text.empty() && text.back() == '\n' && text.find('\n') == text.size() - 1;
}

TEST(SaveTool, WritesAFileThatDumpsBackAsTheSameJson) {
  TestSupport::TempDir dir;
  const auto file = (dir / "save").string();
  // The blanks and the line break around the JSON are accepted on input and do not come back in
  // the dump.
  const auto written = RunUpshot(dir, "save write '" + file + "'", "  " + Board + "\n");
  ASSERT_EQ(written.Status, 0) << written.Err;
  EXPECT_EQ(written.Out, "");
  const auto dumped = RunUpshot(dir, "save dump '" + file + "'");
  ASSERT_EQ(dumped.Status, 0) << dumped.Err;
  EXPECT_EQ(dumped.Out, Board + "\n");
}

TEST(SaveTool, BadJsonLeavesTheFileAsItWas) {
  TestSupport::TempDir dir;
  const auto file = (dir / "save").string();
  // An empty object is enough for a valid save, which gives the refused write something to leave
  // alone.
  ASSERT_EQ(RunUpshot(dir, "save write '" + file + "'", "{}").Status, 0);
  const auto before = TestSupport::ReadBytes(file);
  const auto run = RunUpshot(dir, "save write '" + file + "'", R"({"Ruby":"many"})");
  EXPECT_EQ(run.Status, 1);
  // Offsets count from 0: the eight characters {"Ruby": take up 0 to 7, so byte 8 is the opening
  // quote of the wrong value.
  EXPECT_EQ(run.Err, "Ruby must be a 32-bit integer at byte 8 of the JSON.\n");
  EXPECT_EQ(TestSupport::ReadBytes(file), before);
}

TEST(SaveTool, BadFilesFailWithOneSentence) {
  TestSupport::TempDir dir;
  // The length is given because the text starts with a zero byte, where a plain C string would end
  // at once.
  TestSupport::WriteText(dir / "damaged", std::string("\0\1\0\0\0", 5));
  std::filesystem::create_directory(dir / "folder");
  for (const std::string name : {"damaged", "missing", "folder"}) {
    const auto run = RunUpshot(dir, "save dump '" + (dir / name).string() + "'");
    EXPECT_EQ(run.Status, 1) << name;
    EXPECT_TRUE(IsOneLine(run.Err)) << run.Err;
    EXPECT_NE(run.Err.find(name), std::string::npos) << run.Err;
    EXPECT_EQ(run.Out, "");
  }
}

// Lists longer than 65,536 entries are written with room for 131,072; what
// the tool writes must load again.
TEST(SaveTool, LongListsWrittenReadBack) {
  TestSupport::TempDir dir;
  const auto file = (dir / "save").string();
  for (const std::string entry : {"null", "\"t\""}) {
    // Starts with one entry and the loop adds 65,536 more, so the list has 65,537, the first
    // length past the boundary. Nulls and strings are both tried.
    std::string themes = entry;
    for (int i = 1; i < 65537; ++i) themes += "," + entry;
    const std::string json = R"({"BestScore":0,"Ruby":0,"Themes":[)" + themes +
                             R"(],"CurrentTheme":null,"HasSaved":false,"SavedData":null})";
    const auto written = RunUpshot(dir, "save write '" + file + "'", json);
    ASSERT_EQ(written.Status, 0) << written.Err;
    const auto dumped = RunUpshot(dir, "save dump '" + file + "'");
    ASSERT_EQ(dumped.Status, 0) << dumped.Err;
    EXPECT_EQ(dumped.Out, json + "\n") << entry;
  }
}

TEST(SaveTool, WriteRefusesAFolderARunningGameHolds) {
  TestSupport::TempDir dir;
  const auto file = (dir / "save").string();
  ASSERT_EQ(RunUpshot(dir, "save write '" + file + "'", R"({"Ruby":1})").Status, 0);
  const auto before = TestSupport::ReadBytes(file);
  TestSupport::LockHeldElsewhere game(dir.Path());
  // Without the lock the write would go through, so the test stops here if it could not be taken.
  ASSERT_TRUE(game.Held());
  const auto run = RunUpshot(dir, "save write '" + file + "'", R"({"Ruby":2})");
  // 1 stands for a request that was understood but failed; wrong usage gives 2.
  EXPECT_EQ(run.Status, 1);
  EXPECT_EQ(run.Err, "A copy of the game is running on the folder of " + file +
                         ", so it was left as it was; close the game first.\n");
  EXPECT_EQ(TestSupport::ReadBytes(file), before);
}

// Two writes at once: the file is always one whole profile, and a write told
// it failed is not the one that stayed.
TEST(SaveTool, TwoWritesAtOnceLeaveOneWholeProfile) {
  TestSupport::TempDir dir;
  const auto file = dir / "save";
  // The two profiles differ in their Ruby value, which later tells whose write stayed, and greatly
  // in length.
  const std::string big = R"({"Ruby":1,"Themes":[")" + std::string(400000, 'a') + R"("]})";
  const std::string small = R"({"Ruby":2})";
  TestSupport::WriteText(dir / "big.json", big);
  TestSupport::WriteText(dir / "small.json", small);
  const std::string write =
      TestSupport::ShellQuote(UPSHOT_BINARY) + " save write " + TestSupport::ShellQuote(file.string());
  // Runs both writes in the background and waits for them. A plain wait returns 0 whatever its
  // jobs returned, so each half stores its own exit status in a file, a for the big profile and b
  // for the small one.
  const std::string pair = "(" + write + " <" + TestSupport::ShellQuote((dir / "big.json").string()) +
                           " 2>/dev/null; echo $? >" + TestSupport::ShellQuote((dir / "a").string()) + ") & (" + write +
                           " <" + TestSupport::ShellQuote((dir / "small.json").string()) + " 2>/dev/null; echo $? >" +
                           TestSupport::ShellQuote((dir / "b").string()) + ") & wait";
  for (int round = 0; round < 20; ++round) {
    // Each round starts without a save, so a profile left by an earlier round cannot pass for this
    // round's result.
    std::filesystem::remove(file);
    ASSERT_EQ(TestSupport::RunProcess(pair).Status, 0);
    const bool bigOk = TestSupport::ReadText(dir / "a") == "0\n";
    const bool smallOk = TestSupport::ReadText(dir / "b") == "0\n";
    // Both may succeed, one after the other, but at least one has to.
    ASSERT_TRUE(bigOk || smallOk) << "round " << round;
    const auto dumped = RunUpshot(dir, "save dump " + TestSupport::ShellQuote(file.string()));
    ASSERT_EQ(dumped.Status, 0) << "round " << round << ": " << dumped.Err;
    // The comma keeps the match to the value 1 itself; a longer number starting with 1 would not
    // fit.
    const bool bigStayed = dumped.Out.find(R"("Ruby":1,)") != std::string::npos;
    // Only a failed write settles which profile must be there. When both succeeded, either may
    // have come last, and neither check applies.
    if (!bigOk) {
      EXPECT_FALSE(bigStayed) << "round " << round;
    }
    if (!smallOk) {
      EXPECT_TRUE(bigStayed) << "round " << round;
    }
  }
}

TEST(SaveTool, BadUsageExitsWithTwo) {
  TestSupport::TempDir dir;
  // No command, no file, an unknown command, and one file too many.
  for (const std::string arguments : {"save", "save dump", "save load x", "save dump a b"}) {
    const auto run = RunUpshot(dir, arguments);
    EXPECT_EQ(run.Status, 2) << arguments;
    EXPECT_NE(run.Err.find("usage: upshot save"), std::string::npos) << arguments;
  }
}

}  // namespace
