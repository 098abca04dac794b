// The statistics of many runs: percentiles as the usual linear-interpolation
// definition gives them, and what the summary counts.
#include <gtest/gtest.h>

#include "app/autoplay/run_summary.h"

namespace {

struct PercentileCase {
  std::vector<double> values;
  // p is a fraction from 0 to 1, not a percentage.
  double p, expected;
};

TEST(Percentile, InterpolatesBetweenTheNearestRanks) {
  // The rank is p times one less than the count, and a rank between two values takes its share of
  // both: for 10 and 20 at 0.1 it is 0.1, giving 11. Eleven values at 0.1 hit rank 1 exactly,
  // which is 2. No values give 0.
  const PercentileCase cases[] = {
      {{}, 0.5, 0},
      {{7}, 0.1, 7},
      {{7}, 0.9, 7},
      {{1, 2, 3, 4}, 0.5, 2.5},
      {{4, 3, 2, 1}, 0.5, 2.5},  // order does not matter
      {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, 0.1, 2},
      {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, 0.9, 10},
      {{10, 20}, 0.1, 11},
      {{10, 20}, 0.9, 19},
      {{0, 100}, 0, 0},
      {{0, 100}, 1, 100},
      {{5, 5, 5, 1000}, 0.5, 5},
  };
  for (const PercentileCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << "p" << c.p * 100 << " of " << ::testing::PrintToString(c.values));
    EXPECT_DOUBLE_EQ(App::Percentile(c.values, c.p), c.expected);
  }
}

// Offers, offers taken and rubies follow from the index: odd runs have an offer, and runs 1, 5, 9
// and so on take it. Changing an index therefore changes the totals expected below.
App::RunRecord Record(int index, int score, int shots, int tile, int milestones, double seconds,
                      const char* end = "game over") {
  App::RunRecord r;
  r.Index = index;
  r.Score = score;
  r.Shots = shots;
  r.HighestTile = tile;
  r.Milestones = milestones;
  r.GameSeconds = seconds;
  // Sixty frames to a game second, with any fraction cut off: 123.456 seconds make 7407 frames.
  r.Frames = static_cast<int64_t>(seconds * 60);
  r.End = end;
  r.Offers = index % 2;
  r.OffersTaken = index % 4 == 1;
  r.Rubies = index;
  return r;
}

TEST(Summary, CountsWhatTheRunsReached) {
  std::vector<App::RunRecord> runs = {Record(0, 100, 10, 512, 0, 10), Record(1, 300, 30, 1024, 0, 30),
                                      Record(2, 200, 20, 512, 1, 20), Record(3, 900, 90, 2048, 2, 90, "time limit"),
                                      Record(4, 500, 50, 1024, 1, 50)};
  // Sorted, the scores are 100, 200, 300, 500 and 900. The tenth percentile has rank 0.4, so 100 +
  // 0.4 * 100 = 140; the ninetieth has rank 3.6, so 500 + 0.6 * 400 = 740.
  App::RunSummary s = App::Summarise(runs);
  EXPECT_EQ(s.Runs, 5);
  EXPECT_DOUBLE_EQ(s.Score.P50, 300);
  EXPECT_DOUBLE_EQ(s.Score.P10, 140);
  EXPECT_DOUBLE_EQ(s.Score.P90, 740);
  EXPECT_DOUBLE_EQ(s.Score.Max, 900);
  EXPECT_DOUBLE_EQ(s.Score.Mean, 400);
  EXPECT_DOUBLE_EQ(s.Shots.P50, 30);
  EXPECT_DOUBLE_EQ(s.GameSeconds.Max, 90);
  EXPECT_EQ(s.HighestTiles, (std::map<int, int>{{512, 2}, {1024, 2}, {2048, 1}}));
  EXPECT_EQ(s.Milestones, 4);
  EXPECT_EQ(s.RunsWithMilestones, 3);
  EXPECT_EQ(s.Offers, 2);
  EXPECT_EQ(s.OffersTaken, 1);
  EXPECT_EQ(s.Rubies, 10);
  EXPECT_EQ(s.Ends, (std::map<std::string, int>{{"game over", 4}, {"time limit", 1}}));
  EXPECT_EQ(s.Frames, 200 * 60);

  // The closing 60 is the elapsed seconds behind the speeds: 5 runs in 60 seconds are 5 a minute,
  // and 12000 frames are 200 a second.
  nlohmann::json j = App::ToJson(s, {"greedy", 7, "decline", 2, 60});
  EXPECT_EQ(j["runs"], 5);
  EXPECT_EQ(j["score"]["p90"], 740.0);
  EXPECT_EQ(j["highestTilePerRun"][0], (nlohmann::json{{"tile", 512}, {"runs", 2}}));
  EXPECT_EQ(j["speed"]["runsPerMinute"], 5.0);
  EXPECT_EQ(j["speed"]["framesPerSecond"], 200.0);

  std::string report = App::TextReport(s, {"greedy", 7, "decline", 2, 60});
  EXPECT_NE(report.find("5 runs, greedy bot, seed 7"), std::string::npos) << report;
  EXPECT_NE(report.find("p10 140   p50 300   p90 740   max 900"), std::string::npos) << report;
  // The report lists the highest tile first, while the JSON above starts from the lowest. One run
  // of five is 20.0 %.
  EXPECT_NE(report.find("2,048 in 20.0 %, 1,024 in 40.0 %, 512 in 40.0 %"), std::string::npos) << report;
  EXPECT_NE(report.find("ended by time limit: 1 runs"), std::string::npos) << report;
}

TEST(Summary, OfNoRunsIsZeros) {
  App::RunSummary s = App::Summarise({});
  EXPECT_EQ(s.Runs, 0);
  EXPECT_EQ(s.Score.Max, 0);
  // Both the number of runs and the elapsed time are zero here, so shares and speeds have nothing
  // to divide by.
  EXPECT_NO_THROW(App::TextReport(s, {"random", 1, "video", 1, 0}));
}

TEST(RunRecord, ReadsBackWhatItWrites) {
  App::RunRecord r = Record(3, 12345, 67, 4096, 2, 123.456);
  // Needs more than 32 bits, so a seed narrowed on the way would not come back equal.
  r.Seed = 1ull << 60;
  r.PeakRssKb = 9999;
  App::RunRecord back;
  // Going through text checks what a line of a file keeps, including the fraction in the seconds.
  ASSERT_TRUE(App::FromJson(nlohmann::json::parse(App::ToJson(r).dump()), back));
  EXPECT_EQ(back, r);
  // Missing fields, or JSON that is not an object, have to give false and not an exception.
  EXPECT_FALSE(App::FromJson(nlohmann::json{{"run", 1}}, back));
  EXPECT_FALSE(App::FromJson(nlohmann::json::array(), back));
}

}  // namespace
