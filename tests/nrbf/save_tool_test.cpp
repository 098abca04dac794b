// `upshot save dump` and `upshot save write`, run as the real program.
#include <gtest/gtest.h>

#include <string>

#include "support/process.h"

namespace {

using ToolRun = TestSupport::ProcessRun;

// The arguments are joined to the command as they stand, so a caller puts its own quotes around a
// path.
ToolRun RunUpshot(const TestSupport::TempDir&, const std::string& arguments, const std::string& input = "") {
  return TestSupport::RunProcess(TestSupport::ShellQuote(UPSHOT_BINARY) + " " + arguments, input);
}

// Dumps are compared with this text byte for byte, so key order and spacing matter. It carries
// non-ASCII strings, a null array element and an infinity spelled as a string, since JSON has no
// number for it.
const std::string Board =
    R"({"BestScore":40,"Ruby":3,"Themes":["classic","néon"],"CurrentTheme":"néon","HasSaved":true,)"
    R"("SavedData":{"Numbers":[{"Value":2,"X":0,"Y":0},null],"GridPosX":0.5,"GridPosY":"-Infinity","Score":12}})";

// The first newline must also be the last character: "a\n" passes, "a\nb\n" does not. Testing for
// empty first matters, because back() on an empty string is undefined.
bool IsOneLine(const std::string& text) {
  return !text.empty() && text.back() == '\n' && text.find('\n') == text.size() - 1;
}

TEST(SaveTool, WritesAFileThatDumpsBackAsTheSameJson) {
  TestSupport::TempDir dir;
  const auto file = (dir / "save").string();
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
  ASSERT_EQ(RunUpshot(dir, "save write '" + file + "'", "{}").Status, 0);
  const auto before = TestSupport::ReadBytes(file);
  const auto run = RunUpshot(dir, "save write '" + file + "'", R"({"Ruby":"many"})");
  EXPECT_EQ(run.Status, 1);
  // The offset counts from zero: {"Ruby": fills bytes 0 to 7, so byte 8 is the quote that opens
  // "many".
  EXPECT_EQ(run.Err, "Ruby must be a 32-bit integer at byte 8 of the JSON.\n");
  EXPECT_EQ(TestSupport::ReadBytes(file), before);
}

TEST(SaveTool, BadFilesFailWithOneSentence) {
  TestSupport::TempDir dir;
  // The length is given because the text starts with a NUL; without it the string would come out
  // empty.
  TestSupport::WriteText(dir / "damaged", std::string("\0\1\0\0\0", 5));
  for (const std::string name : {"damaged", "missing"}) {
    const auto run = RunUpshot(dir, "save dump '" + (dir / name).string() + "'");
    EXPECT_EQ(run.Status, 1) << name;
    EXPECT_TRUE(IsOneLine(run.Err)) << run.Err;
    EXPECT_NE(run.Err.find(name), std::string::npos) << run.Err;
    EXPECT_EQ(run.Out, "");
  }
}

TEST(SaveTool, BadUsageExitsWithTwo) {
  TestSupport::TempDir dir;
  for (const std::string arguments : {"save", "save dump", "save load x", "save dump a b"}) {
    const auto run = RunUpshot(dir, arguments);
    EXPECT_EQ(run.Status, 2) << arguments;
    EXPECT_NE(run.Err.find("usage: upshot save"), std::string::npos) << arguments;
  }
}

}  // namespace
