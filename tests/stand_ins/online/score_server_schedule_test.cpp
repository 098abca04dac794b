// Runs queued while the server comes and goes, stalls, loses answers, is busy and
// refuses some runs, and the game restarts now and then, in random schedules: every run
// ends on the server exactly once or kept aside with a reason, and none is sent again
// once the game has heard the server holds it.
#include <gtest/gtest.h>

#include <random>

#include "engine/core/log.h"
#include "engine/files/whole_file.h"
#include "stand_ins/online/score_server_harness.h"

namespace {

using Mood = TestSupport::FakeScoreServer::Mood;

TEST(ScoreServerSchedule, EveryRunArrivesOnceOrIsKeptAsideWithAReason) {
  Engine::Log::SetEcho(false);
  for (uint32_t seed = 1; seed <= 40; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    TestSupport::ScoreServerHarness h;
    h.seed = seed;
    std::vector<std::string> queued;
    std::set<std::string> heardDone;  // runs the game was told the server holds
    size_t seen = 0;
    for (int step = 0; step < 400; ++step) {
      const uint32_t roll = random() % 100;
      if (roll < 8) {
        const bool bad = random() % 4 == 0;
        queued.push_back((bad ? "bad-" : "run-") + std::to_string(queued.size()));
        ASSERT_TRUE(h.client->QueueRun(queued.back()).Ok());
      } else if (roll < 20) {
        const Mood moods[] = {Mood::Up, Mood::Up, Mood::Down, Mood::LosesAnswer, Mood::Busy};
        h.server.Now = moods[random() % 5];
      } else if (roll < 24) {
        h.net.SetReachable(random() % 3 != 0);
      } else if (roll < 27) {
        h.start(1 + static_cast<int>(random() % 20));  // the game starts again, answers as slow as that
      }
      const std::set<std::string> waitingBefore = [&] {
        std::vector<std::string> ids = h.client->Outbox().Waiting();
        return std::set<std::string>(ids.begin(), ids.end());
      }();
      h.run(0.5 + (random() % 100) / 10.0, 0.25);
      // Nothing is sent that the game heard the server holds in an earlier step.
      for (; seen < h.requests.size(); ++seen) {
        const Sdk::HttpRequest& r = h.requests[seen];
        if (r.Path == "/v1/runs") {
          EXPECT_FALSE(heardDone.count(Sdk::RunId(r.Body))) << "sent again: " << r.Body;
        }
      }
      // A run that left the outbox without being set aside was heard as held.
      for (const std::string& id : waitingBefore) {
        std::vector<std::string> now = h.client->Outbox().Waiting(), aside = h.client->Outbox().SetAsideRuns();
        if (std::find(now.begin(), now.end(), id) == now.end() &&
            std::find(aside.begin(), aside.end(), id) == aside.end())
          heardDone.insert(id);
      }
    }
    // Then the server stays up and the device online long enough for every retry.
    h.server.Now = Mood::Up;
    h.net.SetReachable(true);
    h.run(3600, 0.5);
    for (; seen < h.requests.size(); ++seen) {
      if (h.requests[seen].Path == "/v1/runs") {
        EXPECT_FALSE(heardDone.count(Sdk::RunId(h.requests[seen].Body))) << "sent again: " << h.requests[seen].Body;
      }
    }
    EXPECT_TRUE(h.client->Outbox().Waiting().empty());
    const std::vector<std::string> aside = h.client->Outbox().SetAsideRuns();
    for (const std::string& run : queued) {
      const bool bad = run.rfind("bad", 0) == 0;
      const bool isAside = std::find(aside.begin(), aside.end(), Sdk::RunId(run)) != aside.end();
      EXPECT_EQ(h.server.TimesStored(run), bad ? 0 : 1) << run;
      EXPECT_EQ(isAside, bad) << run;
      if (isAside) {
        EXPECT_FALSE(Engine::ReadWholeFile(h.client->Outbox().AsideReasonFile(Sdk::RunId(run))).value_or("").empty());
      }
    }
  }
}

}  // namespace
