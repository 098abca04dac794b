// The leaderboard service over the games-services stand-in, driven by the engine's
// frame loop: sign-in and its log lines, reports only while signed in, loaded scores,
// the leaderboard screen.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/services/leaderboard_service.h"
#include "stand_ins/games/local_games_services.h"
#include "stand_ins/support/service_pump.h"
#include "support/temp_dir.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

// Keeps only the texts, in the order logged, so a test can compare the whole sequence and catch an
// extra line.
std::vector<std::string> LogTexts() {
  std::vector<std::string> out;
  for (const auto& entry : Engine::Log::Entries()) out.push_back(entry.Text);
  return out;
}

// Answers from the games services arrive only while frames run, so each test decides when by
// calling frames(). The service is declared last because it is built over games and must be
// destroyed before it.
class LeaderboardServiceTest : public ::testing::Test {
 protected:
  LeaderboardServiceTest() {
    Engine::Log::Clear();
    world.CreateObject("Services")->AddComponent<Sdk::ServicePump>()->Services = {&games};
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) world.Frame(kFrame);
  }
  // Clears the log at the end so that a test sees only its own lines. A failed ASSERT here leaves
  // this helper only, not the test that called it.
  void signIn() {
    leaderboard->Authenticate();
    frames(1);
    ASSERT_TRUE(leaderboard->IsAuthenticated());
    Engine::Log::Clear();
  }

  TestSupport::TempDir dir;
  Engine::World world;
  // No latency, so an answer needs just one frame, and a fixed clock, so the time stored with a
  // score can be compared exactly.
  Sdk::LocalGamesServices games{dir / Sdk::ScoreStore::FileName, {.Latency = 0}, [] { return int64_t{1714521600}; }};
  std::unique_ptr<Vesk::LeaderboardService> leaderboard = std::make_unique<Vesk::LeaderboardService>(games);
};

TEST_F(LeaderboardServiceTest, StartUpWaitsAFrameAndSignsNobodyIn) {
  auto handle = world.Routines().Start(leaderboard->Init(), nullptr);
  EXPECT_TRUE(handle.IsRunning());
  frames(1);
  EXPECT_FALSE(handle.IsRunning());
  // Half a second more, to show that no sign-in was started in the background.
  frames(30);
  EXPECT_FALSE(leaderboard->IsAuthenticated());
  EXPECT_FALSE(leaderboard->HasChecked);
}

TEST_F(LeaderboardServiceTest, SignInCallsBackFirstThenLogsTheAnswer) {
  struct Case {
    Sdk::SignInAnswer answer;
    bool success;
    const char* line;
  };
  for (const Case& c : {Case{Sdk::SignInAnswer::Accept, true, "Authentication successful"},
                        Case{Sdk::SignInAnswer::Decline, false, "Authentication failed"},
                        Case{Sdk::SignInAnswer::Fail, false, "Authentication failed"}}) {
    SCOPED_TRACE(c.line);
    // The accepted sign-in of an earlier pass would otherwise still hold.
    games.SignOut();
    // At 60 frames a second a latency of 0.5 s is 30 frames: nothing may arrive in the first 29,
    // and the answer comes in the next one.
    ASSERT_TRUE(games.SetSettings({.SignIn = c.answer, .Latency = 0.5}).Ok());
    Engine::Log::Clear();
    std::vector<bool> answers;
    // Starts as true so that a callback that never runs fails the check below as well.
    bool loggedBeforeCallback = true;
    leaderboard->Authenticate([&](bool success) {
      answers.push_back(success);
      loggedBeforeCallback = Engine::Log::Contains(Engine::LogLevel::Info, "Authentication");
    });
    frames(29);
    EXPECT_TRUE(answers.empty());
    frames(1);
    // Comparing the whole list also shows that the callback ran exactly once.
    EXPECT_EQ(answers, std::vector<bool>{c.success});
    EXPECT_FALSE(loggedBeforeCallback);
    EXPECT_TRUE(Engine::Log::Contains(Engine::LogLevel::Info, c.line));
    EXPECT_EQ(leaderboard->IsAuthenticated(), c.success);

    Engine::Log::Clear();
    games.SignOut();
    leaderboard->Authenticate();
    frames(30);
    EXPECT_TRUE(Engine::Log::Contains(Engine::LogLevel::Info, c.line)) << "also without a callback";
  }
}

TEST_F(LeaderboardServiceTest, AReportWhileSignedOutSendsAndLogsNothing) {
  leaderboard->ReportScore(1500, "board");
  frames(5);
  // Even the "New Score" line is left out, although a report that fails while signed in still
  // writes it.
  EXPECT_TRUE(Engine::Log::Entries().empty());
  EXPECT_TRUE(games.Scores().Scores("board").empty());
}

TEST_F(LeaderboardServiceTest, AReportLogsItsOutcomeThenTheScore) {
  signIn();
  leaderboard->ReportScore(1500, "board");
  frames(1);
  EXPECT_EQ(LogTexts(), (std::vector<std::string>{"Reported score successfully", "New Score:1500"}));
  EXPECT_EQ(games.Scores().Scores("board"), (std::vector<Sdk::StoredScore>{{1500, 1714521600}}));

  Engine::Log::Clear();
  Engine::Log::SetEcho(false);
  // A folder takes the place of the score file, so the path can no longer be written as a file.
  std::filesystem::remove(dir / Sdk::ScoreStore::FileName);
  std::filesystem::create_directories(dir / Sdk::ScoreStore::FileName);  // writes fail from now on
  // Larger than 4294967295, so a score cut to 32 bits anywhere on the way would show in the log
  // line.
  leaderboard->ReportScore(5000000000, "board");
  frames(1);
  Engine::Log::SetEcho(true);
  auto texts = LogTexts();
  std::erase_if(texts, [](const std::string& t) { return t.rfind("Games services:", 0) == 0; });
  EXPECT_EQ(texts, (std::vector<std::string>{"Failed to report score", "New Score:5000000000"}));
}

// Goes through the three cases in turn: signed out, signed in with no scores, and signed in with
// two. Only the last may raise the event.
TEST_F(LeaderboardServiceTest, FetchScoreRaisesOnlyForAFilledLeaderboard) {
  std::vector<std::vector<Sdk::ScoreEntry>> raised;
  leaderboard->OnLoadScores.Add([&](const std::vector<Sdk::ScoreEntry>& scores) { raised.push_back(scores); });
  leaderboard->FetchScore("board");
  frames(2);
  EXPECT_TRUE(raised.empty()) << "signed out";

  signIn();
  leaderboard->FetchScore("board");
  frames(2);
  EXPECT_TRUE(raised.empty()) << "an empty result raises nothing";

  leaderboard->ReportScore(300, "board");
  leaderboard->ReportScore(900, "board");
  // Sent before any frame has run since the two reports, yet the result holds both. They come
  // highest first, so 900 stands before 300 although it was reported later.
  leaderboard->FetchScore("board");
  frames(2);
  ASSERT_EQ(raised.size(), 1u);
  ASSERT_EQ(raised[0].size(), 2u);
  EXPECT_EQ(raised[0][0].Value, 900);
  EXPECT_EQ(raised[0][1].Value, 300);
}

// Both requests are still unanswered when the service is destroyed, so their answers arrive with
// nobody to take them. Nothing can be compared afterwards; the test passes by getting through the
// frames without a crash.
TEST_F(LeaderboardServiceTest, AnAnswerAfterTheServiceIsGoneReachesNobody) {
  signIn();
  leaderboard->ReportScore(10, "board");
  leaderboard->FetchScore("board");
  leaderboard.reset();
  frames(2);
  SUCCEED();
}

TEST_F(LeaderboardServiceTest, ShowLeaderboardOpensTheScreenOnlyWhenSignedIn) {
  leaderboard->ShowLeaderboard("board");
  EXPECT_FALSE(games.IsLeaderboardOpen());
  signIn();
  leaderboard->ReportScore(2048, "board");
  leaderboard->ShowLeaderboard("board");
  // No frame is run after the call, so the screen opens at once and already lists the score just
  // reported.
  ASSERT_TRUE(games.IsLeaderboardOpen());
  const Sdk::LeaderboardTable table = games.OpenLeaderboard();
  EXPECT_EQ(table.LeaderboardId, "board");
  ASSERT_EQ(table.Rows.size(), 1u);
  EXPECT_EQ(table.Rows[0].Score, 2048);
  EXPECT_TRUE(table.Rows[0].IsPlayerBest);
}

}  // namespace
