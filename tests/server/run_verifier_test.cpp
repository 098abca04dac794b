// The worker pool: each run in a process of its own under caps, a bounded
// queue, and nothing a broken worker says taken for a verdict.
#include "server/run_verifier.h"

#include <gtest/gtest.h>

#include "fake_game.h"
#include "recorded_runs.h"

namespace {

using namespace ServerTests;
using Outcome = Server::Verdict::Outcome;

Server::VerifierLimits Quick() {
  Server::VerifierLimits limits;
  limits.workers = 1;
  limits.queue = 1;
  limits.cpuSeconds = 1;
  limits.wallSeconds = 2;
#ifdef UPSHOT_SANITIZED
  limits.memoryBytes = 0;
#endif
  return limits;
}

TEST(RunVerifier, TheGamePlaysARunBackInAWorker) {
  Server::VerifierLimits limits = Quick();
  limits.cpuSeconds = 30;
  limits.wallSeconds = 60;
  Server::RunVerifier verifier(UPSHOT_BINARY, UPSHOT_SOURCE_DIR "/assets", limits);
  const Replay::ReplayFile run = RecordRun(3);
  const Server::Verdict played = verifier.PlayInProcess(Bytes(run));
  EXPECT_EQ(played.outcome, Outcome::Matches) << played.sentence;
  EXPECT_EQ(played.score, run.end.score);
  EXPECT_FALSE(played.continuesSavedRun);

  // A run longer than the cap is not played at all.
  limits.maxFrames = run.tape.FrameCount() - 1;
  Server::RunVerifier strict(UPSHOT_BINARY, UPSHOT_SOURCE_DIR "/assets", limits);
  const Server::Verdict refused = strict.PlayInProcess(Bytes(run));
  EXPECT_EQ(refused.outcome, Outcome::Unplayable);
  EXPECT_NE(refused.sentence.find("frames long"), std::string::npos) << refused.sentence;
}

// A run that starts by continuing a run saved earlier brings a score it did not earn.
TEST(RunVerifier, ARunGoingOnFromASavedOneIsMarked) {
  const Replay::ReplayFile continued = RecordContinuedRun(5);
  Server::VerifierLimits limits = Quick();
  limits.cpuSeconds = 30;
  limits.wallSeconds = 60;
  Server::RunVerifier verifier(UPSHOT_BINARY, UPSHOT_SOURCE_DIR "/assets", limits);
  const Server::Verdict played = verifier.PlayInProcess(Bytes(continued));
  EXPECT_EQ(played.outcome, Outcome::Matches) << played.sentence;
  EXPECT_TRUE(played.continuesSavedRun);
}

TEST(RunVerifier, StuckSlowAndBrokenWorkersGiveNoVerdictOfTheirs) {
  TestSupport::TempDir dir;
  const struct {
    const char* name;
    std::string script;
    Outcome outcome;
  } cases[] = {
      {"asleep past the wall time", "sleep 10", Outcome::TooLong},
      {"spinning past its processor time", "while :; do :; done", Outcome::TooLong},
      {"crashed", "kill -SEGV $$", Outcome::Failed},
      {"says nothing readable", "echo 'matches: yes'", Outcome::Failed},
      {"exits oddly", std::string("echo '") + kMatchingLine + "'; exit 3", Outcome::Failed},
      {"unplayable", R"(echo '{"error":"\"/tmp/x/run-1.replay\": The replay is damaged."}'; exit 2)",
       Outcome::Unplayable},
      {"does not match", R"(echo '{"matches":false,"score":9}'; exit 1)", Outcome::Differs},
  };
  for (const auto& c : cases) {
    Server::RunVerifier verifier(FakeGame(dir, c.script), "", Quick());
    const Server::Verdict v = verifier.PlayInProcess("replay bytes");
    EXPECT_EQ(v.outcome, c.outcome) << c.name << ": " << v.sentence;
    EXPECT_EQ(v.sentence.back(), '.') << c.name;
    EXPECT_EQ(v.sentence.find("/tmp"), std::string::npos)
        << c.name << ": the server's folders stay inside: " << v.sentence;
  }
}

TEST(RunVerifier, AFullQueueTurnsRunsAwayAtOnce) {
  TestSupport::TempDir dir;
  TestSupport::WriteText(dir / "go", "");
  // Each worker waits until the test lets it go.
  const std::string wait =
      "while [ -e " + (dir / "go").string() + " ]; do sleep 0.02; done; echo '" + kMatchingLine + "'";
  Server::VerifierLimits limits = Quick();
  limits.wallSeconds = 30;
  Server::RunVerifier verifier(FakeGame(dir, wait), "", limits);
  auto playing = verifier.Submit("first");
  ASSERT_TRUE(playing);
  // The first is taken by the one worker soon; then one more fits the queue.
  std::optional<std::future<Server::Verdict>> waiting;
  for (int tries = 0; tries < 500 && !waiting; ++tries) {
    waiting = verifier.Submit("second");
    if (!waiting) usleep(10'000);
  }
  ASSERT_TRUE(waiting);
  EXPECT_FALSE(verifier.Submit("third")) << "one playing, one waiting: the third is turned away";
  std::filesystem::remove(dir / "go");
  EXPECT_EQ(playing->get().outcome, Outcome::Matches);
  EXPECT_EQ(waiting->get().outcome, Outcome::Matches);
  EXPECT_TRUE(verifier.Submit("fourth")) << "room again once they are done";
}

}  // namespace
