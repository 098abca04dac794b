// The score server's client: the player made once and reused, runs sent until the
// server holds them and never again after, refusals kept aside with their sentence,
// back-off on failures, nothing done offline or without a server.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "engine/core/log.h"
#include "engine/files/whole_file.h"
#include "stand_ins/online/score_server_harness.h"

namespace {

using Mood = TestSupport::FakeScoreServer::Mood;

// Keeps only the permission bits, without the file type. The struct starts zeroed, so a path that
// is missing should read as mode 0 and fail the comparison.
mode_t ModeOf(const std::filesystem::path& path) {
  struct stat info {};
  ::stat(path.c_str(), &info);
  return info.st_mode & 0777;
}

TEST(ScoreServerClient, MakesThePlayerOnceAndReusesItAfterARestart) {
  TestSupport::ScoreServerHarness h;
  h.run(1);
  ASSERT_TRUE(h.client->Account());
  EXPECT_EQ(h.client->Account()->Token, "token1");
  EXPECT_EQ(h.client->Account()->Id, "1");
  EXPECT_EQ(h.client->Account()->Name.rfind("Player ", 0), 0u);

  // The new client gets the same folder, while h.requests goes on growing across restarts. One
  // POST in total therefore means the second client read its player from disk.
  h.start();
  h.run(1);
  EXPECT_EQ(h.posts("/v1/players"), 1);
  ASSERT_TRUE(h.client->Account());
  EXPECT_EQ(h.client->Account()->Token, "token1");

  // Only its owner may read the token.
  EXPECT_EQ(ModeOf(h.dir / "online"), 0700u);
  for (const auto& entry : std::filesystem::directory_iterator(h.dir / "online"))
    if (entry.path().extension() == ".json") {
      EXPECT_EQ(ModeOf(entry.path()), 0600u) << entry.path();
    }
}

TEST(ScoreServerClient, AChosenNameIsAskedForAndATakenOneGivesWayToADefault) {
  TestSupport::ScoreServerHarness h;
  // The harness has already built a client without a name, and the name is passed only when a
  // client is built. It has not ticked yet, so the first request recorded is the one that asks for
  // Ann.
  h.client.reset();
  h.chosenName = "Ann";
  h.server.TakenNames = {"Ann"};
  h.start();
  h.run(1);
  ASSERT_TRUE(h.client->Account());
  EXPECT_EQ(h.requests.front().Body, R"({"name":"Ann"})");
  // rfind with position 0 tests for a prefix; the rest of the default name is left open.
  EXPECT_EQ(h.client->Account()->Name.rfind("Player ", 0), 0u);
}

TEST(ScoreServerClient, AnAnswerDecidesWhetherARunIsDoneWaitsOrIsKeptAside) {
  struct Case {
    const char* what;
    Sdk::HttpAnswer answer;
    bool waiting, aside;
  };
  // Neither flag set means the run is done: 201 and 409 both say the server holds it. Refusals of
  // the run itself, 422 and 413, set it aside, and the others leave it waiting for a retry.
  const Case cases[] = {
      {"taken", {201, "{}", ""}, false, false},
      {"had it already", {409, R"({"error":"This run was sent before."})", ""}, false, false},
      {"damaged", {422, R"({"error":"The replay is damaged."})", ""}, false, true},
      {"too big", {413, "", ""}, false, true},
      {"busy", {503, "", ""}, true, false},
      {"rate limited", {429, "", ""}, true, false},
      {"server fault", {500, "", ""}, true, false},
      {"no answer", {0, "", "connection refused"}, true, false},
      {"player unknown", {401, "", ""}, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestSupport::ScoreServerHarness h;
    // The player is made against the ordinary fake server first, so the scripted client below
    // starts with a saved account. The run is queued without a tick after it, so it is still
    // unsent when that client takes over.
    h.run(1);  // signed in
    ASSERT_TRUE(h.client->QueueRun("run-bytes").Ok());
    h.start();  // a new client whose every run answer is the case's
    auto scripted = std::make_unique<Sdk::ScriptedHttpClient>(
        [&](const Sdk::HttpRequest& r) { return r.Path == "/v1/runs" ? c.answer : h.server.Answer(r); });
    h.client = std::make_unique<Sdk::ScoreServerClient>(
        Sdk::ScoreServerOptions{"http://scores.test", "", h.dir / "online", 7, [] { return TestSupport::kMay1st2024; }},
        std::move(scripted));
    h.client->UseReachability(&h.net);
    // Ticks of zero seconds let the request and its answer pass without using up any of the
    // back-off, so RetryIn() still shows it.
    h.client->Tick(0);
    h.client->Tick(0);
    EXPECT_EQ(h.client->Outbox().Waiting().size(), c.waiting ? 1u : 0u);
    EXPECT_EQ(h.client->Outbox().SetAsideRuns().size(), c.aside ? 1u : 0u);
    EXPECT_EQ(h.client->RetryIn() > 0, c.waiting);
    // A 401 also drops the account, while the run stays queued for the player made next.
    EXPECT_EQ(h.client->Account().has_value(), c.answer.Status != 401);
    // The 413 case has an empty body and so no sentence from the server to look for.
    if (c.aside && !c.answer.Body.empty()) {
      const std::string reason =
          Engine::ReadWholeFile(h.client->Outbox().AsideReasonFile(Sdk::RunId("run-bytes"))).value_or("");
      EXPECT_NE(reason.find("The replay is damaged. (status 422)"), std::string::npos) << reason;
    }
  }
}

TEST(ScoreServerClient, ARunIsSentUntilTheServerHoldsItAndNeverAfter) {
  TestSupport::ScoreServerHarness h;
  h.server.Now = Mood::LosesAnswer;  // stored, but the game never hears so
  ASSERT_TRUE(h.client->QueueRun("run-1").Ok());
  h.run(1);
  EXPECT_EQ(h.server.TimesStored("run-1"), 1);
  EXPECT_EQ(h.client->Outbox().Waiting().size(), 1u);
  h.server.Now = Mood::Up;
  // Runs out the back-off and leaves a second, 60 ticks, for the resend and its answer.
  h.run(h.client->RetryIn() + 1);
  EXPECT_TRUE(h.client->Outbox().Waiting().empty());
  EXPECT_EQ(h.server.TimesStored("run-1"), 1);
  const int sent = h.posts("/v1/runs");
  EXPECT_EQ(sent, 2);  // the second answered 409: done
  // Ten quiet minutes and then a restart: neither the client in memory nor the outbox on disk may
  // bring the run back.
  h.run(600);
  h.start();
  h.run(60);
  EXPECT_EQ(h.posts("/v1/runs"), sent);
}

TEST(ScoreServerClient, OfflineTheRunsWaitAcrossARestartAndGoOnceOnline) {
  TestSupport::ScoreServerHarness h;
  h.net.SetReachable(false);
  ASSERT_TRUE(h.client->QueueRun("run-1").Ok());
  ASSERT_TRUE(h.client->QueueRun("run-2").Ok());
  ASSERT_TRUE(h.client->QueueRun("run-1").Ok());  // the same run queued again is one
  h.run(60);
  EXPECT_TRUE(h.requests.empty());
  h.start();
  h.run(60);
  EXPECT_TRUE(h.requests.empty());
  EXPECT_EQ(h.client->Outbox().Waiting().size(), 2u);
  h.net.SetReachable(true);
  // Reachability is asked at intervals, so coming online may go unnoticed for up to one poll. The
  // extra second is for sending both runs.
  h.run(Sdk::ScoreServerClient::kReachabilityPollSeconds + 1);
  EXPECT_TRUE(h.client->Outbox().Waiting().empty());
  EXPECT_EQ(h.server.TimesStored("run-1"), 1);
  EXPECT_EQ(h.server.TimesStored("run-2"), 1);
}

TEST(ScoreServerClient, FailuresBackOffDoublingToABoundWithJitter) {
  TestSupport::ScoreServerHarness h;
  h.server.Now = Mood::Down;
  std::vector<double> waits;
  for (int failure = 1; failure <= 12; ++failure) {
    // Two or three ticks past the wait: enough to send and hear one failure, too few for a second.
    // That keeps the failure count in step with the loop.
    h.run(h.client->RetryIn() + 2.5 / 60, 1.0 / 60);
    ASSERT_EQ(h.client->Failures(), failure);
    // The bound is the first wait doubled for each further failure: once, twice, four times, eight
    // times, until the longest wait caps it. The actual wait falls between half the bound and all
    // of it.
    const double longest = std::min(Sdk::ScoreServerClient::kLongestRetrySeconds,
                                    Sdk::ScoreServerClient::kFirstRetrySeconds * std::pow(2.0, failure - 1));
    const double wait = h.client->RetryIn();
    // RetryIn() may already have counted down for a tick or so since the failure; 0.05 seconds
    // allows for three ticks of 1/60.
    EXPECT_GE(wait, longest / 2 - 0.05) << failure;
    EXPECT_LE(wait, longest) << failure;
    // Kept as a share of the bound, from about 0.5 to 1, so that waits of different failures can
    // be compared for jitter.
    waits.push_back(wait / longest);
  }
  // Jittered: the share of the bound waited varies widely, not by a tick or two.
  EXPECT_GT(*std::max_element(waits.begin(), waits.end()) - *std::min_element(waits.begin(), waits.end()), 0.2);
  h.server.Now = Mood::Up;
  h.run(h.client->RetryIn() + 1);
  EXPECT_EQ(h.client->Failures(), 0);
  EXPECT_TRUE(h.client->Account());
}

TEST(ScoreServerClient, WithoutAServerNothingIsQueuedOrAsked) {
  TestSupport::TempDir dir;
  Engine::SwitchedReachability net;
  net.SetReachable(true);
  auto scripted = std::make_unique<Sdk::ScriptedHttpClient>([](const Sdk::HttpRequest&) { return Sdk::HttpAnswer{}; });
  // Taken before the move: the client then owns the object, which stays at the same address, so
  // the reference holds as long as the client does.
  Sdk::ScriptedHttpClient& http = *scripted;
  Sdk::ScoreServerClient client({"", "", dir / "online"}, std::move(scripted));
  client.UseReachability(&net);
  // Queuing reports success here although nothing is kept, so callers need no special case. The
  // missing folder at the end shows that nothing was written either.
  EXPECT_TRUE(client.QueueRun("run-1").Ok());
  client.RefreshBoards();
  for (int i = 0; i < 600; ++i) client.Tick(0.1);
  EXPECT_TRUE(http.Sent().empty());
  EXPECT_EQ(net.Queries(), 0);
  EXPECT_FALSE(std::filesystem::exists(dir / "online"));
}

TEST(ScoreServerClient, BoardsLoadWhenAskedAndSayWhenTheServerIsOutOfReach) {
  TestSupport::ScoreServerHarness h;
  // With 30 ticks to an answer, the single tick below catches the boards while loading, and the 60
  // ticks of run(1) are enough to finish.
  h.start(/*ticksToAnswer=*/30);
  h.client->RefreshBoards();
  h.client->Tick(0);
  EXPECT_EQ(h.client->AllTime().Status, Sdk::OnlineBoard::State::Loading);
  // The day in the path comes from the harness's fixed clock, not from the machine's date.
  EXPECT_EQ(h.requests.back().Path, "/v1/boards/daily/2024-05-01");
  h.run(1);
  EXPECT_EQ(h.client->AllTime().Status, Sdk::OnlineBoard::State::Ready);
  EXPECT_EQ(h.client->Today().Status, Sdk::OnlineBoard::State::Ready);

  h.server.Now = Mood::Down;
  h.client->RefreshBoards();
  h.run(1);
  EXPECT_EQ(h.client->AllTime().Status, Sdk::OnlineBoard::State::Unreachable);
  h.net.SetReachable(false);
  h.client->RefreshBoards();
  h.client->Tick(0);
  EXPECT_EQ(h.client->Today().Status, Sdk::OnlineBoard::State::Unreachable);
}

}  // namespace
