// The run's score against the stored best: what is stored, reported and
// announced, and what the two labels show.
#include <gtest/gtest.h>

#include <memory>

#include "engine/backend/device.h"
#include "engine/core/world.h"
#include "engine/files/stored_settings.h"
#include "engine/ui/graphic.h"
#include "game/gameplay/score.h"
#include "game/services/g.h"
#include "game/services/leaderboard_service.h"
#include "game/services/profile_service.h"
#include "stand_ins/games/games_services.h"
#include "support/started_services.h"

namespace Gameplay {
namespace {

// Signed in from the start; keeps every report it is handed.
class RecordingGamesServices final : public Sdk::GamesServices {
 public:
  void Authenticate(std::function<void(bool)> done) override { done(true); }
  bool IsAuthenticated() const override { return true; }
  void ReportScore(int64_t score, const std::string& id, std::function<void(bool)> done) override {
    // The report is kept and answered within the call, so a test can read it straight after
    // AddScore without ticking anything.
    reports.push_back({score, id});
    done(true);
  }
  void LoadScores(const std::string&, std::function<void(std::vector<Sdk::ScoreEntry>)> done) override { done({}); }
  void ShowLeaderboardUI(const std::string&) override {}
  std::vector<std::pair<int64_t, std::string>> reports;
};

class ScoreTest : public ::testing::Test {
 protected:
  // The services come first because the profile is fetched from G, and the leaderboard override is
  // laid over them before the Score exists. The labels are set before any frame runs, since the
  // component resets itself and shows its values when it starts.
  ScoreTest() {
    Vesk::GameConfig config;
    config.AndroidLeaderboardId = "best-board";
    services.emplace(world, settings, device, Vesk::ThemeConfig{}, config);
    profile = G::ProfileService();
    auto board = std::make_unique<Vesk::LeaderboardService>(games);
    leaderboard = board.get();
    withLeaderboard.emplace(std::move(board));
    Engine::GameObject* o = world.CreateObject("Score");
    score = o->AddComponent<Score>();
    score->ScoreText = world.CreateObject("ScoreText", o)->AddComponent<Engine::Label>();
    score->BestScoreText = world.CreateObject("BestScoreText", o)->AddComponent<Engine::Label>();
    score->OnBreakBestScore.Add([this](int s) { announced.push_back(s); });
  }
  // Undoes the constructor in reverse: the override goes before the services it was laid over.
  ~ScoreTest() override {
    withLeaderboard.reset();
    services.reset();
  }

  // A new run against a stored best score.
  void NewRun(int best, int current = 0) {
    // The best is only ever raised. NewRun(0) after a stored 110 therefore keeps 110 and merely
    // starts another run.
    if (best > profile->BestScore()) profile->SetBestScore(best);
    score->DoReset();
    // This must follow DoReset, which puts the score back to 0. UpdateScore sets the value without
    // storing or announcing it.
    if (current) score->UpdateScore(current);
    // Cleared last, so a test sees only the reports and announcements made after its setup.
    games.reports.clear();
    announced.clear();
  }
  // Uses a second profile service, initialised to the end in a world of its own. Asking `profile`
  // instead would only show what is in memory, not that it was saved.
  int StoredBest() const {
    // As the next start would read it.
    Vesk::ProfileService reader;
    Engine::World startup;
    TestSupport::RunToEnd(startup, reader.Init());
    return reader.BestScore();
  }
  std::pair<std::string, std::string> Labels() const { return {score->ScoreText->Text, score->BestScoreText->Text}; }
  using Reports = std::vector<std::pair<int64_t, std::string>>;

  // Members are destroyed in reverse order, so the settings, device, folder, games service and
  // world stand above the services and override that use them.
  Engine::InMemorySettings settings;
  Engine::RecordingDevice device;
  TestSupport::DataFolder dataFolder;
  RecordingGamesServices games;
  Engine::World world;
  std::optional<TestSupport::StartedServices> services;
  std::optional<G::Override<Vesk::LeaderboardService>> withLeaderboard;
  Vesk::ProfileService* profile = nullptr;
  Vesk::LeaderboardService* leaderboard = nullptr;
  Score* score = nullptr;
  std::vector<int> announced;
};

TEST_F(ScoreTest, BeatingTheBestStoresAndReportsEveryGainButAnnouncesOnce) {
  NewRun(100, 90);
  // 90 + 20 = 110 passes 100, which stores, reports and announces it. The later 118 passes the new
  // best of 110, but the run has already made its announcement.
  score->AddScore(20);
  EXPECT_EQ(profile->BestScore(), 110);
  EXPECT_EQ(games.reports, (Reports{{110, "best-board"}}));
  EXPECT_EQ(announced, (std::vector<int>{110}));
  EXPECT_TRUE(score->HasBreakBestScore());
  EXPECT_EQ(Labels(), (std::pair<std::string, std::string>{"110", "110"}));

  score->AddScore(8);
  EXPECT_EQ(profile->BestScore(), 118);
  EXPECT_EQ(games.reports, (Reports{{110, "best-board"}, {118, "best-board"}}));
  EXPECT_EQ(announced, (std::vector<int>{110})) << "announced once per run";
  EXPECT_EQ(Labels(), (std::pair<std::string, std::string>{"118", "118"}));
}

TEST_F(ScoreTest, TheBestIsStoredInTheSaveFile) {
  NewRun(100, 90);
  score->AddScore(20);
  EXPECT_EQ(StoredBest(), 110) << "read back as a new process would";
}

TEST_F(ScoreTest, GainsThatDoNotPassTheBestChangeOnlyTheScore) {
  struct Case {
    int best, current, gain;
  };
  // The first case lands exactly on the best, 90 + 10 = 100, which does not count as beating it.
  // The second stops one short at 99, and the third gains nothing.
  for (Case c : {Case{100, 90, 10}, Case{100, 0, 99}, Case{100, 50, 0}}) {
    NewRun(c.best, c.current);
    score->AddScore(c.gain);
    EXPECT_EQ(score->Current(), c.current + c.gain);
    EXPECT_EQ(profile->BestScore(), 100);
    EXPECT_TRUE(games.reports.empty());
    EXPECT_TRUE(announced.empty());
    EXPECT_FALSE(score->HasBreakBestScore());
    EXPECT_EQ(Labels(), (std::pair<std::string, std::string>{std::to_string(c.current + c.gain), "100"}));
  }
}

TEST_F(ScoreTest, WithNoBestYetTheFirstPointsAreStoredButNotAnnounced) {
  NewRun(0);
  // With a stored best of 0 the flag is already set by the reset, and that is why the first points
  // are not announced below.
  EXPECT_TRUE(score->HasBreakBestScore()) << "nothing to beat";
  score->AddScore(4);
  EXPECT_EQ(profile->BestScore(), 4);
  EXPECT_EQ(games.reports, (Reports{{4, "best-board"}}));
  EXPECT_TRUE(announced.empty());
}

TEST_F(ScoreTest, EachRunAnnouncesItsOwnNewBest) {
  NewRun(100, 90);
  score->AddScore(20);
  NewRun(0);  // the next run, against the 110 just stored
  EXPECT_FALSE(score->HasBreakBestScore());
  EXPECT_EQ(Labels(), (std::pair<std::string, std::string>{"0", "110"}));
  // The first 64 stays under 110 and the second makes 128, so only one announcement is due. The
  // earlier 110 was cleared by NewRun.
  score->AddScore(64);
  score->AddScore(64);
  EXPECT_EQ(announced, (std::vector<int>{128}));
  EXPECT_EQ(profile->BestScore(), 128);
}

TEST_F(ScoreTest, ARestoredScoreIsShownButNotStored) {
  NewRun(100);
  score->UpdateScore(500);
  EXPECT_EQ(Labels(), (std::pair<std::string, std::string>{"500", "100"}));
  EXPECT_EQ(profile->BestScore(), 100);
  // 500 + 2 = 502 is compared with the stored 100, so the restored part of the score counts as
  // soon as anything is added.
  score->AddScore(2);
  EXPECT_EQ(profile->BestScore(), 502) << "the next gain stores it";
  EXPECT_EQ(announced, (std::vector<int>{502}));
}

TEST_F(ScoreTest, TheScoreStopsAtTheLargestTheSaveFileHolds) {
  NewRun(100, INT32_MAX - 5);
  // The plain sum, 2147483642 + 1073741824, does not fit a 32-bit int. The score has to stop at
  // the limit instead of wrapping to a negative number.
  score->AddScore(1 << 30);
  EXPECT_EQ(score->Current(), INT32_MAX);
  EXPECT_EQ(profile->BestScore(), INT32_MAX);
}

TEST_F(ScoreTest, WithoutALeaderboardANewBestIsStillStoredAndAnnounced) {
  // Dropped before the run starts, so nothing can reach `games`. Storing and announcing must not
  // depend on a report being made.
  withLeaderboard.reset();
  NewRun(100, 90);
  score->AddScore(20);
  EXPECT_EQ(profile->BestScore(), 110);
  EXPECT_EQ(announced, (std::vector<int>{110}));
  EXPECT_TRUE(games.reports.empty());
}

TEST_F(ScoreTest, ResetsWhenItStartsAndRubiesGoToTheProfile) {
  profile->SetBestScore(40);
  score->UpdateScore(7);
  // The first frame starts the component, and its reset drops the 7 and picks up the best of 40.
  // The other tests run no frame in this world after creating the score, so theirs is not wiped.
  world.Frame(1.0 / 60);  // the component starts
  EXPECT_EQ(score->Current(), 0);
  EXPECT_EQ(Labels(), (std::pair<std::string, std::string>{"0", "40"}));
  int rubies = profile->Ruby();
  score->AddRuby(1);
  EXPECT_EQ(profile->Ruby(), rubies + 1);
}

}  // namespace
}  // namespace Gameplay
