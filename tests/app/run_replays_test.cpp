/*
 * Checks the store of finished runs against real files in a temporary folder: which runs survive,
 * in what order they are listed, and what becomes of entries that are not usable replays. Runs go
 * in through KeepFinishedRun and come back through ListKeptRuns or GetFinishedRuns, recognised by
 * score or seed. The run that ended last is also held outside the folder, so the test that reads
 * it calls ForgetLastRun first.
 */
#include "app/run_replays.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "engine/core/log.h"
#include "engine/files/whole_file.h"
#include "support/temp_dir.h"

namespace {

// A finished run of this score (and a tape of a few frames).
Replay::ReplayFile RunOf(int64_t score, uint64_t seed) {
  Replay::ReplayFile run;
  run.seed = seed;
  run.startsInRun = true;
  for (int i = 0; i < 3; ++i) run.tape.AddFrame(Engine::FrameInput{});
  run.end = {3, score, 2, Replay::Ending::GameOver, seed * 31};
  return run;
}

std::set<int64_t> KeptScores(const std::filesystem::path& data) {
  std::set<int64_t> scores;
  // A set drops order and duplicates, so this answers only whether a score is still kept.
  for (const App::KeptRun& k : App::ListKeptRuns(data)) scores.insert(k.end.score);
  return scores;
}

TEST(RunReplays, TheLastRunsAndTheBestAreKept) {
  TestSupport::TempDir data;
  ASSERT_TRUE(App::KeepFinishedRun(data.Path(), RunOf(9000, 1)).Ok());  // the best, and the oldest
  // Scores 100 to 129 with seeds 2 to 31: none beats 9000, so the first run stays the best while
  // it falls out of the last ones.
  for (int i = 0; i < 30; ++i) ASSERT_TRUE(App::KeepFinishedRun(data.Path(), RunOf(100 + i, 2 + i)).Ok());
  const std::vector<App::KeptRun> kept = App::ListKeptRuns(data.Path());
  ASSERT_EQ(kept.size(), App::kLastRunsKept + 1);
  EXPECT_EQ(kept.front().end.score, 129) << "the newest first";
  EXPECT_EQ(kept.back().end.score, 9000);
  EXPECT_TRUE(kept.back().best);
  // Writing i + 1 < size() leaves out the last entry, the best, and does not wrap around on an
  // empty list as size() - 1 would.
  for (std::size_t i = 0; i + 1 < kept.size(); ++i) EXPECT_FALSE(kept[i].best);
  for (int i = 10; i < 30; ++i) EXPECT_TRUE(KeptScores(data.Path()).contains(100 + i)) << i;
  std::size_t files = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(App::KeptRunsFolder(data.Path())))
    ++files;
  EXPECT_EQ(files, App::kLastRunsKept + 1) << "no temporary or dropped file stays";

  // A new best outlives the old one once it is among the last runs no more.
  ASSERT_TRUE(App::KeepFinishedRun(data.Path(), RunOf(10000, 99)).Ok());
  // Scores 0 to 24 push the 10000 out of the last runs, so only being the best can keep it.
  for (int i = 0; i < 25; ++i) ASSERT_TRUE(App::KeepFinishedRun(data.Path(), RunOf(i, 200 + i)).Ok());
  EXPECT_TRUE(KeptScores(data.Path()).contains(10000));
  EXPECT_FALSE(KeptScores(data.Path()).contains(9000));
}

TEST(RunReplays, TheRunThatJustEndedIsHeldWithTheKeptOnes) {
  TestSupport::TempDir data;
  App::ForgetLastRun();
  ASSERT_TRUE(App::KeepFinishedRun(data.Path(), RunOf(5, 7)).Ok());
  const App::FinishedRuns runs = App::GetFinishedRuns(data.Path());
  ASSERT_TRUE(runs.lastRun);
  EXPECT_EQ(runs.lastRun->seed, 7u);
  ASSERT_EQ(runs.kept.size(), 1u);
  EXPECT_EQ(runs.kept[0].seed, 7u);
}

TEST(RunReplays, DamagedFilesAndLinksAreSkippedWithALogLine) {
  TestSupport::TempDir data;
  ASSERT_TRUE(App::KeepFinishedRun(data.Path(), RunOf(40, 1)).Ok());
  const std::filesystem::path folder = App::KeptRunsFolder(data.Path());
  // This text gets as far as the format check, as the log line expected below shows.
  ASSERT_TRUE(Engine::WriteWholeFile(folder / "run-2.replay", "UPSHOTRP but not one"));
  ASSERT_TRUE(Engine::WriteWholeFile(data.Path() / "outside.replay", "anything"));
  std::filesystem::create_symlink(data.Path() / "outside.replay", folder / "run-3.replay");
  // One byte over the limit, to test the edge of the size check.
  ASSERT_TRUE(Engine::WriteWholeFile(folder / "run-4.replay", std::string(App::kMostKeptReplayBytes + 1, 'U')));
  ASSERT_TRUE(Engine::WriteWholeFile(folder / "notes.txt", "not a run"));
  // Cleared here so that the lines found below come from the listing and not from the setup.
  Engine::Log::Clear();
  const std::vector<App::KeptRun> kept = App::ListKeptRuns(data.Path());
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(kept[0].end.score, 40);
  EXPECT_TRUE(Engine::Log::Contains(Engine::LogLevel::Warning, "run-2.replay is skipped: The replay is in format"));
  EXPECT_TRUE(Engine::Log::Contains(Engine::LogLevel::Warning, "run-3.replay is a symbolic link"));
  EXPECT_TRUE(Engine::Log::Contains(Engine::LogLevel::Warning, "run-4.replay is skipped: it is too large"));

  // The folder itself as a link elsewhere: nothing is kept through it.
  TestSupport::TempDir other;
  std::filesystem::create_directory(other.Path() / "target");
  std::filesystem::create_symlink(other.Path() / "target", other.Path() / App::kRunReplaysFolder);
  EXPECT_FALSE(App::KeepFinishedRun(other.Path(), RunOf(1, 1)).Ok());
  EXPECT_TRUE(std::filesystem::is_empty(other.Path() / "target"));
}

}  // namespace
