// The command line: which form the game takes, and one-sentence refusals.
#include <gtest/gtest.h>

#include "app/command_line.h"

namespace {

// Two tables of arguments go through ParseCommandLine: rows that must parse, compared by mode,
// control flag and whether a screen was given, and rows that must be refused. Every refused row
// puts the offending option first, because the test searches the error text for args[0].
struct ModeCase {
  std::vector<std::string> args;
  App::Mode mode;
  bool control, screenGiven;
};

TEST(CommandLine, PicksTheFormOfTheGame) {
  for (const ModeCase& c :
       {ModeCase{{}, App::Mode::Window, false, false},
        ModeCase{{"--control", "--seed", "3"}, App::Mode::Window, true, false},
        ModeCase{{"--screen", "720x1280"}, App::Mode::Window, false, true},
        ModeCase{{"--headless"}, App::Mode::Headless, false, false},
        ModeCase{{"--headless", "--screen", "540x960"}, App::Mode::Headless, false, true},
        ModeCase{{"--demo"}, App::Mode::Demo, false, false}, ModeCase{{"--help"}, App::Mode::Help, false, false},
        ModeCase{{"save", "dump", "f"}, App::Mode::SaveTool, false, false}}) {
    std::string all;
    for (const std::string& a : c.args) all += a + " ";
    const Engine::Result<App::CommandLine> parsed = App::ParseCommandLine(c.args);
    // An assertion, not an expectation, because Value() is read next and holds a command line only
    // when parsing succeeded.
    ASSERT_TRUE(parsed.Ok()) << all << parsed.Error();
    const App::CommandLine& cl = parsed.Value();
    EXPECT_EQ(cl.RunMode, c.mode) << all;
    EXPECT_EQ(cl.Control, c.control) << all;
    EXPECT_EQ(cl.ScreenGiven, c.screenGiven) << all;
  }
}

TEST(CommandLine, RefusesWhatItCannotUseNamingTheOption) {
  for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
           {"--screen", "10x"}, {"--screen"}, {"--seed", "x"}, {"--window"}, {"--data-dir"}}) {
    const Engine::Result<App::CommandLine> parsed = App::ParseCommandLine(args);
    ASSERT_FALSE(parsed.Ok()) << args[0];
    // For "--screen 10x" the message has to contain "--screen"; quoting only the bad value "10x"
    // would not pass.
    EXPECT_NE(parsed.Error().find(args[0]), std::string::npos) << parsed.Error();
  }
}

}  // namespace
