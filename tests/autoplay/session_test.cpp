// Whole runs through the game: each ends at the dead line, the next starts
// by the replay, and a seed gives the same runs in one process or split over
// many, whatever the number of jobs.
#include <gtest/gtest.h>

#include <map>

#include "app/autoplay/session.h"
#include "app/autoplay/session_pool.h"
#include "support/temp_dir.h"

namespace App {
// A record as its JSON line, when a comparison fails.
void PrintTo(const RunRecord& r, std::ostream* os) { *os << ToJson(r).dump(); }
}  // namespace App

namespace {

using App::RunRecord;
using App::SessionPlan;

// The records without the process's memory, which is not the run's.
std::vector<RunRecord> Play(const SessionPlan& plan, bool keepMemory = false) {
  std::vector<RunRecord> runs;
  const Engine::Status played = App::PlaySession(plan, [&](const RunRecord& r) {
    runs.push_back(r);
    if (!keepMemory) runs.back().PeakRssKb = 0;
  });
  EXPECT_TRUE(played.Ok()) << played.Error();
  return runs;
}

SessionPlan Plan(const TestSupport::TempDir& dir, const std::string& bot, int runs, uint64_t seed) {
  SessionPlan plan;
  plan.Runs = runs;
  plan.Seed = seed;
  plan.Bot = bot;
  plan.DataDir = dir / "data";
  return plan;
}

// Each run is offered one more chance, declined, ends in the game over, and
// the next begins through its replay.
TEST(Session, RunsEndInTheGameOverAndTheNextStartsAfresh) {
  TestSupport::TempDir dir;
  std::vector<RunRecord> runs = Play(Plan(dir, "random", 3, 5), true);
  ASSERT_EQ(runs.size(), 3u);
  for (size_t i = 0; i < runs.size(); ++i) {
    const RunRecord& r = runs[i];
    SCOPED_TRACE(i);
    EXPECT_EQ(r.Index, static_cast<int>(i));
    EXPECT_EQ(r.Seed, 5 + i);
    EXPECT_EQ(r.End, "game over");
    EXPECT_GT(r.Shots, 5);
    EXPECT_GT(r.Frames, r.Shots * 2) << "a shot takes a press and a release at least";
    EXPECT_EQ(r.Offers, 1);
    EXPECT_EQ(r.OffersTaken, 0);
    // The game clock stands still while the offer and the game over are up.
    EXPECT_LT(r.GameSeconds, r.Frames / 60.0 - 1);
    EXPECT_GT(r.GameSeconds, r.Shots * 2 / 60.0);
    EXPECT_GE(r.HighestTile, 2);
    EXPECT_EQ(r.HighestTile & (r.HighestTile - 1), 0) << "a power of two";
    EXPECT_GT(r.PeakRssKb, 0);
  }
  EXPECT_NE(runs[0].Score, runs[1].Score) << "each run has its own seed";
}

TEST(Session, TheSameSeedPlaysTheSameRuns) {
  for (const char* bot : {"random", "greedy"}) {
    SCOPED_TRACE(bot);
    TestSupport::TempDir one, two;
    int runs = std::string(bot) == "greedy" ? 1 : 3;
    std::vector<RunRecord> a = Play(Plan(one, bot, runs, 21)), b = Play(Plan(two, bot, runs, 21));
    ASSERT_EQ(a.size(), static_cast<size_t>(runs));
    EXPECT_EQ(a, b);
  }
}

// Sessions draw nothing and play on a small screen of the phone's shape: the
// runs are those of the drawn game at the phone's size.
TEST(Session, NeitherDrawingNorTheScreenSizeChangesTheRuns) {
  for (const char* bot : {"random", "greedy"}) {
    SCOPED_TRACE(bot);
    TestSupport::TempDir one, two;
    int runs = std::string(bot) == "greedy" ? 1 : 3;
    SessionPlan quick = Plan(one, bot, runs, 8), drawn = Plan(two, bot, runs, 8);
    drawn.Screen = {1080, 1920};
    drawn.DrawFrames = true;
    EXPECT_EQ(Play(quick), Play(drawn));
  }
}

// A game that waits with nothing to press for longer than the session
// allows is taken to hang: the run ends as "stuck" and the next is played in
// the game started again. Here an offer with no video ever ready waits out
// its five-second countdown, longer than the two seconds allowed.
TEST(Session, ARunTheGameHangsInEndsAndTheNextPlaysInAGameStartedAgain) {
  TestSupport::TempDir dir;
  SessionPlan plan = Plan(dir, "random", 3, 5);
  plan.Offer = App::OfferAnswer::Video;
  plan.Ads = "fill=0";
  plan.StuckSeconds = 2;
  std::vector<RunRecord> runs = Play(plan);
  ASSERT_EQ(runs.size(), 3u);
  for (size_t i = 0; i < runs.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(runs[i].End, "stuck");
    EXPECT_EQ(runs[i].Seed, 5 + i);
    EXPECT_EQ(runs[i].Offers, 1);
    EXPECT_GT(runs[i].Shots, 5) << "each run was played in a game that took shots";
  }
  // Run 1 was played in a game started for it, as a session starting there plays it.
  TestSupport::TempDir fresh;
  SessionPlan second = plan;
  second.FirstRun = 1;
  second.Runs = 1;
  second.DataDir = fresh / "data";
  EXPECT_EQ(Play(second), std::vector<RunRecord>{runs[1]});
  plan.StuckSeconds = 60;
  TestSupport::TempDir other;
  plan.DataDir = other / "data";
  for (const RunRecord& r : Play(plan)) EXPECT_EQ(r.End, "game over") << "the countdown ends the offer in time";
}

TEST(Session, AnUnknownBotIsOneSentence) {
  TestSupport::TempDir dir;
  const Engine::Status played = App::PlaySession(Plan(dir, "clever", 1, 1), [](const RunRecord&) {});
  ASSERT_FALSE(played.Ok());
  EXPECT_EQ(played.Error(), "There is no bot named \"clever\" (greedy or random).");
}

TEST(Sessions, SplitByRunNumberWithAFolderEach) {
  SessionPlan all;
  all.Runs = 7;
  auto sessions = App::SplitIntoSessions(all, 3, "/tmp/x");
  ASSERT_EQ(sessions.size(), 3u);
  EXPECT_EQ(sessions[0].FirstRun, 0);
  EXPECT_EQ(sessions[1].FirstRun, 3);
  EXPECT_EQ(sessions[2].FirstRun, 6);
  EXPECT_EQ(sessions[2].Runs, 1);
  EXPECT_EQ(sessions[1].DataDir, std::filesystem::path("/tmp/x/session-1"));
}

// Child processes play the sessions; how many at a time changes nothing.
TEST(Sessions, AnyNumberOfJobsGivesTheSameRuns) {
  TestSupport::TempDir dir;
  SessionPlan all = Plan(dir, "random", 6, 3);
  auto sessions = App::SplitIntoSessions(all, 2, dir / "data");
  std::map<int, std::map<int, RunRecord>> byJobs;
  for (int jobs : {1, 3}) {
    const Engine::Status played = App::PlaySessions(sessions, jobs, [&](const RunRecord& r) {
      RunRecord kept = r;
      kept.PeakRssKb = 0;
      byJobs[jobs][r.Index] = kept;
    });
    ASSERT_TRUE(played.Ok()) << played.Error();
  }
  ASSERT_EQ(byJobs[1].size(), 6u);
  EXPECT_EQ(byJobs[1], byJobs[3]);
}

TEST(Sessions, AFailedSessionIsReportedAndStopsTheRest) {
  TestSupport::TempDir dir;
  SessionPlan all = Plan(dir, "clever", 4, 1);
  int seen = 0;
  const Engine::Status played =
      App::PlaySessions(App::SplitIntoSessions(all, 1, dir / "data"), 1, [&](const RunRecord&) { ++seen; });
  EXPECT_EQ(seen, 0);
  ASSERT_FALSE(played.Ok());
  EXPECT_EQ(played.Error(), "The session of runs 0 to 0 failed: There is no bot named \"clever\" (greedy or random).");
}

}  // namespace
