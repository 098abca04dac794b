// The games-services stand-in's scores file: what is written is read back, a damaged
// file is kept aside with one log line, a failed write changes nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/log.h"
#include "sdk/games/score_store.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using Scores = std::vector<Sdk::StoredScore>;

// Directory order is unspecified, so callers use the number of copies, or index the result only
// once they know there is exactly one.
std::vector<fs::path> CorruptCopies(const fs::path& dir) {
  std::vector<fs::path> out;
  for (const auto& entry : fs::directory_iterator(dir))
    if (entry.path().filename().string().find(".corrupt-") != std::string::npos) out.push_back(entry.path());
  return out;
}

class ScoreStoreTest : public ::testing::Test {
 protected:
  // The log is shared by the whole process, so entries left by an earlier test would upset the
  // checks on its size.
  void SetUp() override { Engine::Log::Clear(); }
  TestSupport::TempDir dir;
  // Built from dir, so it has to stay declared after it: members are initialised in the order of
  // declaration.
  fs::path file = dir / Sdk::ScoreStore::FileName;
};

TEST_F(ScoreStoreTest, ScoresComeBackBestFirstAfterARestart) {
  {
    Sdk::ScoreStore store(file);
    store.Load();
    EXPECT_TRUE(store.Scores("board").empty());
    EXPECT_FALSE(fs::exists(file)) << "reading writes nothing";
    // Add answers with an empty string on success and with the error's text on failure.
    ASSERT_EQ(store.Add("board", {1500, 100}), "");
    ASSERT_EQ(store.Add("board", {4000, 300}), "");
    ASSERT_EQ(store.Add("board", {1500, 50}), "");
    ASSERT_EQ(store.Add("other", {-7, 1}), "");
    // This is 2^53 + 1, which a double would round to 9007199254740992, so the reload below shows
    // that scores stay integers through the file.
    ASSERT_EQ(store.Add("board", {9007199254740993, 400}), "") << "a 64-bit score beyond a double's precision";
  }
  Sdk::ScoreStore again(file);
  again.Load();
  // Equal scores are ordered by time, earliest first: the 1500 at time 50 comes before the one at
  // 100, although it was added later.
  EXPECT_EQ(again.Scores("board"), (Scores{{9007199254740993, 400}, {4000, 300}, {1500, 50}, {1500, 100}}));
  EXPECT_EQ(again.Scores("other"), (Scores{{-7, 1}}));
  EXPECT_TRUE(again.Scores("Board").empty()) << "ids are exact";
  EXPECT_TRUE(Engine::Log::Entries().empty());
}

TEST_F(ScoreStoreTest, ABoardKeepsOnlyItsBestHundred) {
  Sdk::ScoreStore store(file);
  // The 120 scores arrive in rising order, so each one past the cap pushes out the lowest. With
  // 100 kept, 1 to 20 are gone and the list runs from 120 down to 21.
  for (int i = 1; i <= 120; ++i) ASSERT_EQ(store.Add("board", {i, i}), "");
  ASSERT_EQ(store.Scores("board").size(), Sdk::ScoreStore::kMaxScoresPerBoard);
  EXPECT_EQ(store.Scores("board").front().Value, 120);
  EXPECT_EQ(store.Scores("board").back().Value, 21);
  Sdk::ScoreStore again(file);
  again.Load();
  EXPECT_EQ(again.Scores("board"), store.Scores("board"));
}

TEST_F(ScoreStoreTest, ADamagedFileIsMovedAsideWithOneLogLine) {
  // Some of these are not JSON at all; others parse but have the wrong shape: a wrong root, a
  // board that is no list, a fractional or quoted score, a missing time, a score of 2^64 - 1 that
  // overflows a signed 64-bit integer, or an empty board id. One bad entry condemns the whole
  // file.
  const char* damaged[] = {
      "",
      "{\"leaderboards\": {\"board\": [{\"score\": 10, \"time\": 1}",
      "[]",
      "{\"scores\": {}}",
      "{\"leaderboards\": {\"board\": 5}}",
      "{\"leaderboards\": {\"board\": [{\"score\": 1.5, \"time\": 1}]}}",
      "{\"leaderboards\": {\"board\": [{\"score\": \"10\", \"time\": 1}]}}",
      "{\"leaderboards\": {\"board\": [{\"score\": 10}]}}",
      "{\"leaderboards\": {\"board\": [{\"score\": 18446744073709551615, \"time\": 1}]}}",
      "{\"leaderboards\": {\"\": []}}",
      "\x89PNG\r\n\x1a\n binary",
  };
  for (const char* text : damaged) {
    SCOPED_TRACE(text);
    Engine::Log::Clear();
    // Each case expects exactly one copy, so the copy made by the case before has to go first.
    for (const auto& copy : CorruptCopies(dir.Path())) fs::remove(copy);
    TestSupport::WriteText(file, text);

    Sdk::ScoreStore store(file);
    store.Load();
    EXPECT_TRUE(store.Scores("board").empty());
    EXPECT_FALSE(fs::exists(file));
    const auto copies = CorruptCopies(dir.Path());
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(TestSupport::ReadText(copies[0]), text) << "kept as it was";
    ASSERT_EQ(Engine::Log::Entries().size(), 1u);
    EXPECT_EQ(Engine::Log::Entries()[0].Level, Engine::LogLevel::Warning);
    EXPECT_NE(Engine::Log::Entries()[0].Text.find(copies[0].string()), std::string::npos);

    ASSERT_EQ(store.Add("board", {5, 5}), "") << "and the store goes on";
  }
}

TEST_F(ScoreStoreTest, ASecondDamagedFileDoesNotOverwriteTheFirstCopy) {
  // The two loads follow each other closely, so the copies need names that differ even when made
  // at nearly the same moment.
  for (int i = 0; i < 2; ++i) {
    TestSupport::WriteText(file, "damaged " + std::to_string(i));
    Sdk::ScoreStore store(file);
    store.Load();
  }
  EXPECT_EQ(CorruptCopies(dir.Path()).size(), 2u);
}

TEST_F(ScoreStoreTest, AFailedWriteKeepsTheScoresAsTheyWere) {
  fs::create_directories(file);  // a folder where the file should be: every write fails
  Sdk::ScoreStore store(file);
  const std::string error = store.Add("board", {10, 1});
  EXPECT_NE(error.find(file.string()), std::string::npos) << error;
  // The score must not stay in memory when it could not be written, or the board would show
  // something a restart loses.
  EXPECT_TRUE(store.Scores("board").empty());
  EXPECT_NE(store.Add("", {10, 1}), "") << "a score needs a leaderboard";
}

}  // namespace

namespace {

TEST(ScoreStoreRuns, ARunKeepsOneEntryAndFilesWithoutRunsStillRead) {
  TestSupport::TempDir dir;
  const fs::path file = dir / Sdk::ScoreStore::FileName;
  {
    std::ofstream old(file);
    // These entries have no run field and are read back as run 0.
    old << R"({"leaderboards":{"board":[{"score":60,"time":5},{"score":28,"time":4}]}})";
  }
  Sdk::ScoreStore store(file);
  store.Load();
  EXPECT_EQ(store.Scores("board"), (Scores{{60, 5, 0}, {28, 4, 0}})) << "entries kept before runs were";
  ASSERT_EQ(store.Add("board", {128, 7, 1}), "");
  ASSERT_EQ(store.Add("board", {256, 8, 1}), "");
  ASSERT_EQ(store.Add("board", {200, 9, 1}), "");
  Sdk::ScoreStore again(file);
  again.Load();
  // Run 1 holds a single entry, its best: 256 replaces 128, and the later 200 changes nothing. Run
  // 0 is not merged that way, so both 60 and 28 remain.
  EXPECT_EQ(again.Scores("board"), (Scores{{256, 8, 1}, {60, 5, 0}, {28, 4, 0}}));
}

}  // namespace
