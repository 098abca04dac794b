// `upshot autoplay` as a person runs it: the report on standard output, the
// files in the output folder, plain progress lines when not on a terminal,
// the same runs for any --jobs, and one sentence for a wrong command line.
#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "support/process.h"
#include "support/temp_dir.h"

namespace {

using TestSupport::ShellQuote;

// The arguments join the command text as they stand, so a caller has to quote paths itself, as the
// first test does with ShellQuote.
TestSupport::ProcessRun Autoplay(const std::string& args) {
  return TestSupport::RunProcess(std::string(UPSHOT_BINARY) + " autoplay " + args);
}

// A line that is not JSON makes parse throw, which fails the calling test. A file that cannot be
// opened gives an empty list, so the caller checks the size before it trusts a comparison.
std::vector<nlohmann::json> Lines(const std::filesystem::path& file) {
  std::vector<nlohmann::json> out;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) {
    out.push_back(nlohmann::json::parse(line));
    out.back().erase("peakRssKb");  // the process's, not the run's
  }
  return out;
}

TEST(AutoplayCommand, WritesTheReportTheRunsAndTheCharts) {
  TestSupport::TempDir dir;
  // Both commands share everything but --jobs and --out, so a difference between their runs can
  // come only from the number of jobs. Five runs at two to a session also leave a last session
  // that is not full.
  std::string common =
      "--games 5 --bot random --seed 9 --session-runs 2 --data-dir " + ShellQuote((dir / "data").string());
  auto two = Autoplay(common + " --jobs 2 --out " + ShellQuote((dir / "two").string()));
  ASSERT_EQ(two.Status, 0) << two.Err;
  EXPECT_NE(two.Out.find("Autoplay: 5 runs, random bot, seed 9"), std::string::npos) << two.Out;
  EXPECT_NE(two.Out.find("scores.svg, highest_tiles.svg"), std::string::npos) << two.Out;
  EXPECT_EQ(two.Err.find('\r'), std::string::npos) << "no bar redrawn in place off a terminal";
  EXPECT_NE(two.Err.find("autoplay: 5 of 5 runs"), std::string::npos) << two.Err;

  for (const char* file : {"summary.json", "runs.jsonl", "scores.svg", "highest_tiles.svg", "report.txt"})
    EXPECT_TRUE(std::filesystem::exists(dir / "two" / file)) << file;
  nlohmann::json summary = nlohmann::json::parse(TestSupport::ReadText(dir / "two" / "summary.json"));
  EXPECT_EQ(summary["runs"], 5);
  EXPECT_EQ(summary["ends"]["game over"], 5);
  std::vector<nlohmann::json> runs = Lines(dir / "two" / "runs.jsonl");
  ASSERT_EQ(runs.size(), 5u);
  // Two jobs may finish their sessions in either order, yet the file has to list the runs by
  // number, counted from 0.
  for (size_t i = 0; i < runs.size(); ++i) EXPECT_EQ(runs[i]["run"], i);
  EXPECT_TRUE(TestSupport::ReadText(dir / "two" / "report.txt").starts_with("Autoplay: 5 runs"));
  EXPECT_FALSE(std::filesystem::exists(dir / "data" / "autoplay")) << "the sessions' folders are cleared away";

  auto one = Autoplay(common + " --jobs 1 --out " + ShellQuote((dir / "one").string()));
  ASSERT_EQ(one.Status, 0) << one.Err;
  // Whole records are compared, so each field but the memory that Lines removed has to be the same
  // with one job as with two.
  EXPECT_EQ(Lines(dir / "one" / "runs.jsonl"), runs);
}

// Each game session is kept as one replay; the runs after its first are
// seeded anew at their start, and the replays hold those seeds, so that each
// plays back with `upshot replay --headless` to the end autoplay reached.
TEST(AutoplayCommand, KeepsEachSessionAsAReplayThatPlaysBack) {
  TestSupport::TempDir dir;
  auto run = Autoplay("--games 3 --bot random --seed 4 --session-runs 2 --jobs 2 --quiet --data-dir " +
                      ShellQuote((dir / "data").string()) + " --out " + ShellQuote((dir / "out").string()) +
                      " --replays " + ShellQuote((dir / "replays").string()));
  ASSERT_EQ(run.Status, 0) << run.Err;
  for (const char* name : {"runs-0-1.replay", "runs-2-2.replay"}) {
    SCOPED_TRACE(name);
    const std::string file = (dir / "replays" / name).string();
    ASSERT_TRUE(std::filesystem::exists(file));
    auto played = TestSupport::RunProcess(std::string(UPSHOT_BINARY) + " replay --headless --diverge " +
                                          ShellQuote(file) + " --assets " + ShellQuote(UPSHOT_SOURCE_DIR "/assets"));
    EXPECT_EQ(played.Status, 0) << played.Out << played.Err;
    EXPECT_NE(played.Out.find("game over"), std::string::npos) << played.Out;
  }
}

TEST(AutoplayCommand, AWrongCommandLineIsOneSentenceAndTheUsage) {
  const std::pair<const char*, const char*> cases[] = {
      {"--games 0", "--games takes a whole number from 1 to 100000000, not \"0\"."},
      {"--games many", "--games takes a whole number from 1 to 100000000, not \"many\"."},
      {"--bot clever", "--bot is greedy or random, not \"clever\"."},
      {"--jobs", "--jobs needs a value."},
      {"--offer maybe", "--offer is decline, video or rubies, not \"maybe\"."},
      {"--ads fill=2", "The ad setting \"fill\" must be from 0 to 1; it was 2."},
      {"--seed -1", "--seed takes a whole number, not \"-1\"."},
      {"--max-run-minutes 0", "--max-run-minutes takes a number of minutes above 0, not \"0\"."},
      {"--fast", "Unknown option \"--fast\"."},
  };
  for (const auto& [args, sentence] : cases) {
    SCOPED_TRACE(args);
    auto run = Autoplay(args);
    EXPECT_EQ(run.Status, 2);
    // The sentence has to open standard error, with the usage on the very next line: "--jobs"
    // gives "upshot autoplay: --jobs needs a value." and then "usage: upshot autoplay". What
    // follows in the usage is left open.
    EXPECT_TRUE(run.Err.starts_with(std::string("upshot autoplay: ") + sentence + "\nusage: upshot autoplay"))
        << run.Err;
  }
}

}  // namespace
