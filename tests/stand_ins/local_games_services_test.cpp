// The games-services stand-in: sign-in as the settings say, scores kept only for a
// signed-in player, answers after the latency and in order, its leaderboard screen.
#include <gtest/gtest.h>

#include <cmath>

#include <nlohmann/json.hpp>

#include "stand_ins/games/local_games_services.h"
#include "support/temp_dir.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr int64_t kMay1st2024 = 1714521600;  // 2024-05-01 00:00 UTC

class GamesServicesTest : public ::testing::Test {
 protected:
  // Every object made in a test opens the same score file, so a second one stands for the game
  // started again. The clock reads the fixture's time at each call, which lets a test move it
  // while the object lives.
  std::unique_ptr<Sdk::LocalGamesServices> make(Sdk::GamesSettings settings = {.Latency = 0}) {
    return std::make_unique<Sdk::LocalGamesServices>(dir / Sdk::ScoreStore::FileName, settings, [this] { return now; });
  }
  static void run(Sdk::LocalGamesServices& games, double seconds) {
    // Rounded because a quotient such as 0.5 over a sixtieth may land just under 30, and cutting
    // it off would lose a frame.
    for (int i = 0, n = static_cast<int>(std::lround(seconds / kFrame)); i < n; ++i) games.Tick(kFrame);
  }
  static void signIn(Sdk::LocalGamesServices& games) {
    games.Authenticate({});
    // The extra frame is needed even with no latency, since answers are only handed out by Tick.
    run(games, games.Settings().Latency + kFrame);
    ASSERT_TRUE(games.IsAuthenticated());
  }

  TestSupport::TempDir dir;
  int64_t now = kMay1st2024;
};

TEST_F(GamesServicesTest, SignInAnswersAsTheSettingSays) {
  struct Case {
    Sdk::SignInAnswer answer;
    bool signedIn;
  };
  for (Case c : {Case{Sdk::SignInAnswer::Accept, true}, Case{Sdk::SignInAnswer::Decline, false},
                 Case{Sdk::SignInAnswer::Fail, false}}) {
    SCOPED_TRACE(static_cast<int>(c.answer));
    auto games = make({.SignIn = c.answer, .Latency = 0.5});
    std::vector<bool> answers;
    games->Authenticate([&](bool ok) { answers.push_back(ok); });
    // Runs 29 of the 30 frames that half a second takes; the single Tick below is the one that
    // brings the answer.
    run(*games, 0.5 - kFrame);
    EXPECT_TRUE(answers.empty()) << "not before the latency";
    EXPECT_FALSE(games->IsAuthenticated());
    games->Tick(kFrame);
    EXPECT_EQ(answers, std::vector<bool>{c.signedIn});
    EXPECT_EQ(games->IsAuthenticated(), c.signedIn);
  }
}

TEST_F(GamesServicesTest, ScoresAreKeptOnlyForASignedInPlayer) {
  auto games = make();
  std::vector<bool> answers;
  // Reported while signed out: the caller still gets an answer, but it is false and the board
  // stays empty.
  games->ReportScore(100, "board", [&](bool ok) { answers.push_back(ok); });
  EXPECT_TRUE(answers.empty()) << "the answer comes from the main loop";
  games->Tick(kFrame);
  EXPECT_EQ(answers, std::vector<bool>{false});
  EXPECT_TRUE(games->Scores().Scores("board").empty());

  signIn(*games);
  games->ReportScore(250, "board", [&](bool ok) { answers.push_back(ok); });
  games->Tick(kFrame);
  EXPECT_EQ(answers, (std::vector<bool>{false, true}));

  // Reads the file the first object wrote, so this shows that the accepted score reached the disk
  // and that the refused 100 did not.
  auto restarted = make();
  EXPECT_EQ(restarted->Scores().Scores("board"), (std::vector<Sdk::StoredScore>{{250, kMay1st2024}}));
}

TEST_F(GamesServicesTest, AReportThatCannotBeWrittenAnswersFalse) {
  auto games = make();
  signIn(*games);
  // Made only after the sign-in, so the store has started normally and it is the later write that
  // meets a folder in the file's place.
  std::filesystem::create_directories(dir / Sdk::ScoreStore::FileName);  // every write now fails
  std::vector<bool> answers;
  games->ReportScore(100, "board", [&](bool ok) { answers.push_back(ok); });
  games->Tick(kFrame);
  EXPECT_EQ(answers, std::vector<bool>{false});
}

TEST_F(GamesServicesTest, LoadScoresGivesRankedEntriesOnlyWhenSignedIn) {
  auto games = make();
  std::vector<std::vector<Sdk::ScoreEntry>> answers;
  auto keep = [&](std::vector<Sdk::ScoreEntry> entries) { answers.push_back(std::move(entries)); };
  // Asked while signed out; the tick inside signIn delivers its empty answer, which is why it
  // comes first in the list.
  games->LoadScores("board", keep);
  signIn(*games);
  for (int64_t score : {300, 500, 300}) {
    games->ReportScore(score, "board", {});
    // Moves on a day before any Tick has run. The first 300 must still carry the first day below,
    // so a score is dated when it is reported, not when it is answered.
    now += 86400;
  }
  games->LoadScores("board", keep);
  games->LoadScores("empty", keep);
  // One frame delivers everything that is due: the three reports and both lists.
  games->Tick(kFrame);
  ASSERT_EQ(answers.size(), 3u);
  EXPECT_TRUE(answers[0].empty()) << "signed out";
  ASSERT_EQ(answers[1].size(), 3u);
  EXPECT_EQ(answers[1][0].Value, 500);
  // 500 takes rank 1 and both scores of 300 share rank 2.
  EXPECT_EQ(answers[1][0].Rank, 1);
  EXPECT_EQ(answers[1][1].Rank, 2);
  EXPECT_EQ(answers[1][2].Rank, 2);
  EXPECT_EQ(answers[1][1].Timestamp, kMay1st2024) << "of two equal scores the earlier ranks first";
  EXPECT_EQ(answers[1][0].PlayerId, Sdk::LocalGamesServices::PlayerId);
  EXPECT_TRUE(answers[2].empty());
}

TEST_F(GamesServicesTest, AnswersKeepTheirOrderWhenTheLatencyChanges) {
  auto games = make({.Latency = 1});
  std::vector<std::string> order;
  games->Authenticate([&](bool) { order.push_back("sign-in"); });
  // Shortens the wait for later requests only; the sign-in already under way keeps its one second.
  ASSERT_TRUE(games->SetSettings({.Latency = 0}).Ok());
  games->LoadScores("board", [&](std::vector<Sdk::ScoreEntry>) { order.push_back("scores"); });
  // The list would be due now by its own latency of zero, but handing it out would overtake the
  // sign-in.
  games->Tick(kFrame);
  EXPECT_TRUE(order.empty()) << "the later answer waits for the earlier one";
  run(*games, 1);
  EXPECT_EQ(order, (std::vector<std::string>{"sign-in", "scores"}));
}

TEST_F(GamesServicesTest, TheLeaderboardScreenOpensForASignedInPlayerAndCloses) {
  auto games = make();
  games->ShowLeaderboardUI("board");
  EXPECT_FALSE(games->IsLeaderboardOpen()) << "signed out";
  signIn(*games);
  games->ReportScore(1200, "board", {});
  // No Tick lies between the report and the screen, and the score is listed all the same: it is
  // stored during the call, and only the answer waits.
  games->ShowLeaderboardUI("board");
  ASSERT_TRUE(games->IsLeaderboardOpen());
  const Sdk::LeaderboardTable table = games->OpenLeaderboard();
  EXPECT_EQ(table.LeaderboardId, "board");
  ASSERT_EQ(table.Rows.size(), 1u);
  EXPECT_EQ(table.Rows[0], (Sdk::LeaderboardRow{1, 1200, "2024-05-01", "You", true}));
  EXPECT_TRUE(games->CloseLeaderboard());
  EXPECT_FALSE(games->IsLeaderboardOpen());
  // With no screen open there is nothing to close, which the result tells the caller.
  EXPECT_FALSE(games->CloseLeaderboard());
}

TEST(GamesSettings, FromTextJsonAndFile) {
  Sdk::GamesSettings settings;
  EXPECT_TRUE(Sdk::ApplyGamesOptionString("signIn=decline,latency=2", settings).Ok());
  EXPECT_EQ(settings, (Sdk::GamesSettings{.SignIn = Sdk::SignInAnswer::Decline, .Latency = 2}));
  // In turn an unknown answer, a number below zero, a text that is no number, an unknown key and a
  // key without a value. Each must leave the earlier settings as they were.
  for (const char* wrong : {"signIn=maybe", "latency=-1", "latency=later", "player=me", "signIn"}) {
    SCOPED_TRACE(wrong);
    Sdk::GamesSettings kept = settings;
    EXPECT_FALSE(Sdk::ApplyGamesOptionString(wrong, kept).Ok());
    EXPECT_EQ(kept, settings);
  }
  TestSupport::TempDir dir;
  const auto file = dir / Sdk::GamesSettingsFileName;
  // The file does not exist yet, which counts as success.
  EXPECT_TRUE(Sdk::ApplyGamesSettingsFile(file, settings).Ok());
  TestSupport::WriteText(file, R"({"signIn": "fail"})");
  EXPECT_TRUE(Sdk::ApplyGamesSettingsFile(file, settings).Ok());
  EXPECT_EQ(settings.SignIn, Sdk::SignInAnswer::Fail);
  TestSupport::WriteText(file, R"({"signIn": 1})");
  // A number where a text belongs is refused with the file named in the error, and the value read
  // before stays.
  EXPECT_NE(Sdk::ApplyGamesSettingsFile(file, settings).Error().find(file.string()), std::string::npos);
  EXPECT_EQ(settings.SignIn, Sdk::SignInAnswer::Fail);
}

TEST(GamesSettings, TheScoreServerAndThePlayersName) {
  struct Case {
    const char* json;
    const char* server;  // as kept, or null when refused
    const char* name;
  };
  const Case cases[] = {
      {R"({"server": "https://scores.example.org"})", "https://scores.example.org", ""},
      {R"({"server": "http://127.0.0.1:8787/"})", "http://127.0.0.1:8787", ""},
      {R"({"server": "https://scores.example.org", "name": "Ann-2"})", "https://scores.example.org", "Ann-2"},
      {R"({"server": "ftp://scores.example.org"})", nullptr, ""},
      {R"({"server": "https://"})", nullptr, ""},
      {R"({"server": "https://a b"})", nullptr, ""},
      {R"({"server": "https://scores.example.org/?x=1"})", nullptr, ""},
      {R"({"server": 8787})", nullptr, ""},
      {R"({"name": "A"})", nullptr, ""},
      {R"({"name": "two  spaces"})", nullptr, ""},
      {R"({"name": "-Ann"})", nullptr, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    Sdk::GamesSettings settings;
    const Engine::Status applied = Sdk::ApplyGamesSettings(nlohmann::json::parse(c.json), settings);
    // A null server marks every refused case, also those where the name is what is wrong.
    EXPECT_EQ(applied.Ok(), c.server != nullptr) << (applied ? "" : applied.Error());
    // An accepted address is kept without its closing slash, as the second case shows, and a
    // refused one leaves the field empty.
    EXPECT_EQ(settings.Server, c.server ? c.server : "");
    EXPECT_EQ(settings.PlayerName, c.name);
  }
}

}  // namespace

namespace {

// The bests of a run are reported as they come (4, 12, 28, 60 in one run, 128 and
// 256 in the next); a board keeps one entry per run, its best and when it was made.
TEST_F(GamesServicesTest, TheBoardListsTheBestOfEachRunOnce) {
  auto games = make();
  signIn(*games);
  // Each report takes a minute of the test's clock, so an entry that was wrongly replaced would
  // also get a later time.
  auto report = [&](int64_t score, const std::string& run) {
    games->ReportTaggedScore(score, "board", run, {});
    now += 60;
  };
  // Each score beats the one before it under the same tag, so the four reports leave a single
  // entry of 60.
  for (int64_t score : {4, 12, 28, 60}) report(score, "run 1");
  now += 86400;
  for (int64_t score : {128, 256}) report(score, "run 2");
  // Reported on the second day, so taking it over would change the date of the row as well as its
  // score.
  report(50, "run 1");  // below that run's best: nothing changes
  games->ShowLeaderboardUI("board");
  auto listed = [&] {
    std::vector<std::pair<int64_t, std::string>> rows;
    for (const Sdk::LeaderboardRow& row : games->OpenLeaderboard().Rows) rows.emplace_back(row.Score, row.Date);
    return rows;
  };
  using Rows = std::vector<std::pair<int64_t, std::string>>;
  EXPECT_EQ(listed(), (Rows{{256, "2024-05-02"}, {60, "2024-05-01"}}));

  // The next session's tags name new runs, numbered after those kept in the file.
  games = make();
  signIn(*games);
  // The same tag as in the first session, yet a new run: the file already holds runs 1 and 2, so
  // this one becomes 3 and the old 60 is left alone.
  report(512, "run 1");
  report(600, "run 1");
  games->ReportScore(700, "board", {});  // with no tag a score is an entry of its own
  run(*games, kFrame);
  games->ShowLeaderboardUI("board");
  EXPECT_EQ(listed(), (Rows{{700, "2024-05-02"}, {600, "2024-05-02"}, {256, "2024-05-02"}, {60, "2024-05-01"}}));
  std::vector<int64_t> runs;
  for (const Sdk::StoredScore& kept : games->Scores().Scores("board")) runs.push_back(kept.Run);
  // Follows the board from the best down: 700 without a tag has run 0, 600 is run 3, 256 run 2 and
  // 60 run 1.
  EXPECT_EQ(runs, (std::vector<int64_t>{0, 3, 2, 1}));
}

}  // namespace
