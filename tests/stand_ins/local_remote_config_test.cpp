// The remote-configuration stand-in: fetches off the main loop from a file or a web
// server, answers only on Tick, throttles fetches that come too close together, gives
// up after its timeout and says why a fetch failed.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "engine/core/log.h"
#include "stand_ins/remote_config/local_remote_config.h"
#include "support/loopback_http_server.h"
#include "support/temp_dir.h"

namespace {
using Sdk::LastFetchStatus;
using Sdk::TaskStatus;
using TestSupport::HttpReply;

constexpr double kFrame = 1.0 / 60.0;
// The wall clock given to the object stands still, so the time that passes for it comes from Tick
// alone, and a throttle's end less noon is the wait left.
const std::chrono::system_clock::time_point kNoon =
    std::chrono::sys_days{std::chrono::May / 1 / 2024} + std::chrono::hours(12);
// The value is itself JSON kept as text, so its quotes are escaped here and come back plain from
// GetString.
const std::string kDocument = R"({"configs": "{\"versions\": 4, \"countAds\": 2}"})";

class RemoteConfigTest : public ::testing::Test {
 protected:
  // Warnings are checked by their text in a log shared by the process, so none may be left from or
  // for another test.
  RemoteConfigTest() { Engine::Log::Clear(); }
  ~RemoteConfigTest() override { Engine::Log::Clear(); }

  std::unique_ptr<Sdk::LocalRemoteConfig> make(const std::string& url, double timeout = 5, double interval = 60) {
    return std::make_unique<Sdk::LocalRemoteConfig>(Sdk::RemoteConfigSettings{url, timeout, interval},
                                                    [] { return kNoon; });
  }
  // Always writes the same file, so calling it again changes what an object made earlier will
  // fetch.
  std::string fileUrl(const std::string& text) {
    TestSupport::WriteText(dir / "remote_config.json", text);
    return "file://" + (dir / "remote_config.json").string();
  }
  // Ticks as a 60 Hz main loop would until the fetch has been answered; the deadline only
  // keeps a broken fetch from hanging the suite.
  static std::optional<TaskStatus> fetch(Sdk::LocalRemoteConfig& remote) {
    std::optional<TaskStatus> answer;
    remote.FetchAsync(0, [&](TaskStatus status) { answer = status; });
    // A caller may count on its own code after the call running before the callback does.
    EXPECT_FALSE(answer) << "never from inside the call";
    waitFor(remote, [&] { return answer.has_value(); });
    return answer;
  }
  template <class Done>
  static void waitFor(Sdk::LocalRemoteConfig& remote, Done done) {
    // Measured in real time, because the work being waited for happens off this loop.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done() && std::chrono::steady_clock::now() < deadline) {
      remote.Tick(kFrame);
      // Gives the fetch time to work. A pass counts as a sixtieth of a second for the object but
      // may take only 2 ms, so its time can run ahead of the real one.
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  }
  static bool warned(const std::string& fragment) { return Engine::Log::Contains(Engine::LogLevel::Warning, fragment); }

  TestSupport::TempDir dir;
};

TEST_F(RemoteConfigTest, AFetchedFileBecomesActiveOnlyWhenActivated) {
  auto remote = make(fileUrl(kDocument));
  // Before any fetch the state reads as a failure; there is no value of its own for it in this
  // check.
  EXPECT_EQ(remote->Info().LastFetch, LastFetchStatus::Failure) << "nothing fetched yet";

  EXPECT_EQ(fetch(*remote), TaskStatus::Completed);

  EXPECT_EQ(remote->Info().LastFetch, LastFetchStatus::Success);
  EXPECT_EQ(remote->Info().FetchTime, kNoon);
  EXPECT_EQ(remote->GetString("configs"), "") << "fetched, not yet active";
  EXPECT_TRUE(remote->ActivateFetched());
  EXPECT_EQ(remote->GetString("configs"), R"({"versions": 4, "countAds": 2})");
  EXPECT_EQ(remote->GetString("other"), "");
  // Activating reports whether there was something new, so a second call without another fetch
  // answers false.
  EXPECT_FALSE(remote->ActivateFetched()) << "nothing new since";
}

TEST_F(RemoteConfigTest, AFailedFetchSaysWhyAndKeepsTheActiveValues) {
  struct Case {
    std::string document;  // empty: no file at all
    std::string why;
  };
  // The last document is one byte over the limit and all spaces, so hearing about its length shows
  // that it was refused before it was parsed.
  for (const Case& c :
       {Case{"", "cannot be read (it does not exist)"}, Case{"{\"configs\": ", "the answer is not valid JSON"},
        Case{"[\"configs\"]", "the answer is not a JSON object of named values"},
        Case{std::string(Sdk::LocalRemoteConfig::kMaxDocumentBytes + 1, ' '),
             "the answer is longer than 1048576 bytes"}}) {
    SCOPED_TRACE(c.why);
    // With an interval of 0 the second fetch is not throttled and really meets the bad document.
    auto remote = make(fileUrl(kDocument), 5, 0);
    ASSERT_EQ(fetch(*remote), TaskStatus::Completed);
    remote->ActivateFetched();
    std::filesystem::remove(dir / "remote_config.json");
    // Called only to write the file; the address is the one the object already has. For the empty
    // case the file stays removed.
    if (!c.document.empty()) fileUrl(c.document);
    Engine::Log::Clear();

    EXPECT_EQ(fetch(*remote), TaskStatus::Faulted);

    EXPECT_EQ(remote->Info().LastFetch, LastFetchStatus::Failure);
    EXPECT_EQ(remote->Info().FailureReason, Sdk::FetchFailureReason::Error);
    EXPECT_TRUE(warned("The remote configuration could not be fetched from file://")) << c.why;
    EXPECT_TRUE(warned(c.why));
    EXPECT_FALSE(remote->ActivateFetched());
    // These are the values of the first fetch, which a failed one must not touch.
    EXPECT_EQ(remote->GetString("configs"), R"({"versions": 4, "countAds": 2})");
  }
}

// A FIFO would hold a reader that opens it blocking until something writes to it, and
// the game joins its fetches when it quits.
TEST_F(RemoteConfigTest, AFifoOrAFolderInTheFilesPlaceFailsTheFetchAtOnce) {
  // Nothing ever opens the other end, so a plain blocking open would wait without end.
  ASSERT_EQ(::mkfifo((dir / "fifo.json").c_str(), 0644), 0);
  std::filesystem::create_directory(dir / "folder.json");
  for (const char* name : {"fifo.json", "folder.json"}) {
    SCOPED_TRACE(name);
    auto remote = make("file://" + (dir / name).string());
    Engine::Log::Clear();
    EXPECT_EQ(fetch(*remote), TaskStatus::Faulted);
    // The fetch has to be finished, not merely answered, since one left running would hold up the
    // object's end.
    EXPECT_EQ(remote->FetchesRunning(), 0u);
    EXPECT_TRUE(warned(std::string(name) + " cannot be read (it is"));
  }
}

TEST_F(RemoteConfigTest, FetchesCloserThanTheIntervalAreThrottledUntilItHasPassed) {
  auto remote = make(fileUrl(kDocument), 5, 60);
  ASSERT_EQ(fetch(*remote), TaskStatus::Completed);
  for (int i = 0; i < 600; ++i) remote->Tick(kFrame);  // 10 s later

  EXPECT_EQ(fetch(*remote), TaskStatus::Faulted);
  EXPECT_EQ(remote->FetchesStarted(), 1) << "a throttled fetch asks nothing";
  EXPECT_EQ(remote->Info().LastFetch, LastFetchStatus::Failure);
  EXPECT_EQ(remote->Info().FailureReason, Sdk::FetchFailureReason::Throttled);
  // Sixty seconds less the ten ticked leave 50. The tolerance leaves room for the few frames that
  // pass inside fetch itself.
  const double waitLeft = std::chrono::duration<double>(remote->Info().ThrottledEndTime - kNoon).count();
  EXPECT_NEAR(waitLeft, 50, 0.1);

  // One frame more than the 50 seconds left, so that the interval is over for certain.
  for (int i = 0; i < 50 * 60 + 1; ++i) remote->Tick(kFrame);
  EXPECT_EQ(fetch(*remote), TaskStatus::Completed);
  EXPECT_EQ(remote->FetchesStarted(), 2);
}

// The interval counts from the latest fetch, not the first.
TEST_F(RemoteConfigTest, AFetchCloseAfterALaterOneIsThrottledToo) {
  auto remote = make(fileUrl(kDocument), 5, 60);
  ASSERT_EQ(fetch(*remote), TaskStatus::Completed);
  for (int i = 0; i < 70 * 60; ++i) remote->Tick(kFrame);
  ASSERT_EQ(fetch(*remote), TaskStatus::Completed);
  // Ten seconds after the second fetch but eighty after the first, so counting from the first
  // would wrongly let the next one through.
  for (int i = 0; i < 10 * 60; ++i) remote->Tick(kFrame);

  EXPECT_EQ(fetch(*remote), TaskStatus::Faulted);
  EXPECT_EQ(remote->FetchesStarted(), 2);
  EXPECT_EQ(remote->Info().FailureReason, Sdk::FetchFailureReason::Throttled);
  const double waitLeft = std::chrono::duration<double>(remote->Info().ThrottledEndTime - kNoon).count();
  EXPECT_NEAR(waitLeft, 50, 0.1);
}

TEST_F(RemoteConfigTest, ACachedAnswerServesAFetchThatAllowsItWithoutAsking) {
  auto remote = make(fileUrl(kDocument), 5, 0);
  ASSERT_EQ(fetch(*remote), TaskStatus::Completed);
  std::optional<TaskStatus> answer;
  // Accepts an answer up to an hour old. The interval is 0, so it is the cached document and not
  // the throttle that keeps the count of fetches at 1.
  remote->FetchAsync(3600, [&](TaskStatus status) { answer = status; });
  remote->Tick(kFrame);
  EXPECT_EQ(answer, TaskStatus::Completed);
  EXPECT_EQ(remote->FetchesStarted(), 1);
}

TEST_F(RemoteConfigTest, AWebServerIsAskedForTheDocument) {
  std::string asked;
  TestSupport::LoopbackHttpServer server([&](int, const std::string& path) {
    asked = path;
    return HttpReply{.Body = kDocument};
  });
  auto remote = make(server.Url("/game/config.json"));
  ASSERT_EQ(fetch(*remote), TaskStatus::Completed);
  remote->ActivateFetched();
  EXPECT_EQ(remote->GetString("configs"), R"({"versions": 4, "countAds": 2})");
  // The path of the address has to reach the server unchanged.
  EXPECT_EQ(asked, "/game/config.json");
}

TEST_F(RemoteConfigTest, AServerThatFailsIsAFailedFetchWithItsReason) {
  struct Case {
    HttpReply reply;
    double timeout;
    std::string why;
  };
  // The 404 carries a valid JSON object, so the status must be judged before the body. The other
  // two are an answer cut short and one held back past its 0.3 seconds.
  for (const Case& c :
       {Case{{.Status = 404, .Body = "{}"}, 5, "404"},
        Case{{.Delivery = HttpReply::Kind::CloseHalfWay, .Body = kDocument},
             5,
             "the connection closed before the whole answer had come"},
        Case{{.Delivery = HttpReply::Kind::Hold, .Body = kDocument}, 0.3, "no answer within 0.3 seconds"}}) {
    SCOPED_TRACE(c.why);
    Engine::Log::Clear();
    // Declared before the object that asks it, so it is still there when that object goes away.
    TestSupport::LoopbackHttpServer server([&](int, const std::string&) { return c.reply; });
    auto remote = make(server.Url(), c.timeout);

    EXPECT_EQ(fetch(*remote), TaskStatus::Faulted);

    EXPECT_EQ(remote->Info().FailureReason, Sdk::FetchFailureReason::Error);
    EXPECT_TRUE(warned(c.why));
    EXPECT_FALSE(remote->ActivateFetched());
  }
}

TEST_F(RemoteConfigTest, WhileALaterFetchIsOutTheLastFetchIsPending) {
  TestSupport::LoopbackHttpServer server([](int request, const std::string&) {
    // The first request is answered in full and any later one is held, which keeps the second
    // fetch out for as long as the test needs.
    return HttpReply{.Delivery = request == 0 ? HttpReply::Kind::Whole : HttpReply::Kind::Hold, .Body = kDocument};
  });
  auto remote = make(server.Url(), 5, 0);
  std::optional<LastFetchStatus> seenByFirst;
  // The status is read inside the callback, at the very moment the first answer is handed over.
  remote->FetchAsync(0, [&](TaskStatus) { seenByFirst = remote->Info().LastFetch; });
  // The first answer is in before the second fetch starts, but not yet handed over.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  // This loop must not call Tick, which would deliver the first answer before the second fetch has
  // started.
  while (server.Requests() < 1 && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  remote->FetchAsync(0, {});
  waitFor(*remote, [&] { return seenByFirst.has_value(); });

  EXPECT_EQ(seenByFirst, LastFetchStatus::Pending);
  // Only the held fetch is left; the first has been answered and is no longer counted.
  EXPECT_EQ(remote->FetchesRunning(), 1u);
  server.Release();
  waitFor(*remote, [&] { return remote->FetchesRunning() == 0; });
  EXPECT_EQ(remote->Info().LastFetch, LastFetchStatus::Success);
}

TEST_F(RemoteConfigTest, ACancelledFetchEndsSoonAndSaysNothingFailed) {
  TestSupport::LoopbackHttpServer server(
      [](int, const std::string&) { return HttpReply{.Delivery = HttpReply::Kind::Hold, .Body = ""}; });
  // The timeout is longer than the 20 seconds waitFor allows, so an answer in time can only come
  // from the cancelling.
  auto remote = make(server.Url(), 60);
  std::optional<TaskStatus> answer;
  remote->FetchAsync(0, [&](TaskStatus status) { answer = status; });
  // Cancelling waits until the server has the request in hand, so it meets a fetch truly under way
  // and not one still starting.
  waitFor(*remote, [&] { return server.Holding(); });

  remote->CancelFetches();
  waitFor(*remote, [&] { return answer.has_value(); });

  EXPECT_EQ(answer, TaskStatus::Canceled);
  EXPECT_EQ(remote->Info().LastFetch, LastFetchStatus::Failure);
  // The last fetch still reads as failed; this reason is what sets a cancelled one apart from an
  // error or a throttled one.
  EXPECT_EQ(remote->Info().FailureReason, Sdk::FetchFailureReason::Invalid);
}

TEST_F(RemoteConfigTest, GoingAwayWithAFetchOutNeitherWaitsForTheTimeoutNorAnswers) {
  TestSupport::LoopbackHttpServer server(
      [](int, const std::string&) { return HttpReply{.Delivery = HttpReply::Kind::Hold, .Body = ""}; });
  // Lives outside the block, so a callback fired while the object is being destroyed could still
  // set it and would be caught below.
  bool answered = false;
  {
    auto remote = make(server.Url(), 120);
    remote->FetchAsync(0, [&](TaskStatus) { answered = true; });
    waitFor(*remote, [&] { return server.Holding(); });
  }  // with a two-minute timeout, this test would take two minutes if it waited
  EXPECT_FALSE(answered);
}

}  // namespace
