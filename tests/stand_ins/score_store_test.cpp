// The games-services stand-in's scores file: what is written is read back, a damaged
// file is kept aside with one log line, a failed write changes nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/core/log.h"
#include "stand_ins/games/score_store.h"
#include "support/lock_held_elsewhere.h"
#include "support/temp_dir.h"
#include "support/unprivileged.h"

namespace {

namespace fs = std::filesystem;
using Scores = std::vector<Sdk::StoredScore>;

// The paths are gathered in a list before anything is done with them, so a caller may delete the
// copies without disturbing a folder scan in progress.
std::vector<fs::path> CorruptCopies(const fs::path& dir) {
  std::vector<fs::path> out;
  for (const auto& entry : fs::directory_iterator(dir))
    if (entry.path().filename().string().find(".corrupt-") != std::string::npos) out.push_back(entry.path());
  return out;
}

class ScoreStoreTest : public ::testing::Test {
 protected:
  // The log is shared by the whole process, and these tests count its entries, so lines left by an
  // earlier test must go first.
  void SetUp() override { Engine::Log::Clear(); }
  // Must stay declared before file, whose initialiser uses it.
  TestSupport::TempDir dir;
  fs::path file = dir / Sdk::ScoreStore::FileName;
};

TEST_F(ScoreStoreTest, ScoresComeBackBestFirstAfterARestart) {
  {
    // The block ends this store's life before the next one is made, so what that one shows can
    // only come from the file.
    Sdk::ScoreStore store(file);
    store.Load();
    EXPECT_TRUE(store.Scores("board").empty());
    EXPECT_FALSE(fs::exists(file)) << "reading writes nothing";
    ASSERT_TRUE(store.Add("board", {1500, 100}).Ok());
    ASSERT_TRUE(store.Add("board", {4000, 300}).Ok());
    ASSERT_TRUE(store.Add("board", {1500, 50}).Ok());
    ASSERT_TRUE(store.Add("other", {-7, 1}).Ok());
    // This is 2 to the power 53 plus 1. Passing through a double would turn it into
    // 9007199254740992, so the score must stay an integer both when written and when read.
    ASSERT_TRUE(store.Add("board", {9007199254740993, 400}).Ok()) << "a 64-bit score beyond a double's precision";
  }
  Sdk::ScoreStore again(file);
  again.Load();
  // Highest score first, and for equal scores the earlier time first: the 1500 of time 50 comes
  // before that of time 100, though it was added later.
  EXPECT_EQ(again.Scores("board"), (Scores{{9007199254740993, 400}, {4000, 300}, {1500, 50}, {1500, 100}}));
  EXPECT_EQ(again.Scores("other"), (Scores{{-7, 1}}));
  EXPECT_TRUE(again.Scores("Board").empty()) << "ids are exact";
  EXPECT_TRUE(Engine::Log::Entries().empty());
}

TEST_F(ScoreStoreTest, ABoardKeepsOnlyItsBestHundred) {
  Sdk::ScoreStore store(file);
  for (int i = 1; i <= 120; ++i) {
    // Each new score is the best so far, so from the 101st on every addition pushes out the
    // lowest. After 120, the scores 120 down to 21 remain.
    ASSERT_TRUE(store.Add("board", {i, i}).Ok());
    ASSERT_EQ(store.Scores("board").size(), std::min<size_t>(i, Sdk::ScoreStore::kMaxScoresPerBoard)) << i;
  }
  ASSERT_EQ(store.Scores("board").size(), Sdk::ScoreStore::kMaxScoresPerBoard);
  EXPECT_EQ(store.Scores("board").front().Value, 120);
  EXPECT_EQ(store.Scores("board").back().Value, 21);
  Sdk::ScoreStore again(file);
  again.Load();
  EXPECT_EQ(again.Scores("board"), store.Scores("board"));
}

TEST_F(ScoreStoreTest, ADamagedFileIsMovedAsideWithOneLogLine) {
  // Damage comes in two kinds: text that does not parse, such as the empty or cut-off file, and
  // sound JSON of the wrong shape, such as a list or an object without "leaderboards". Both are
  // treated alike.
  const char* damaged[] = {
      "",
      "{\"leaderboards\": {\"board\": [{\"score\": 10, \"time\": 1}",
      "[]",
      "{\"scores\": {}}",
      "\x89PNG\r\n\x1a\n binary",
      "{\"leaderboards\": {\"board\": "
      "[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]"
      "]]]]]]]]]]]]]]]]]]]]]]]]]]]]}}",
  };
  for (const char* text : damaged) {
    SCOPED_TRACE(text);
    Engine::Log::Clear();
    // Copies of the previous round must go, or the count of one below would include them.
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
    // The line must name the copy itself, so that whoever reads the log can find the old contents.
    EXPECT_NE(Engine::Log::Entries()[0].Text.find(copies[0].string()), std::string::npos);

    ASSERT_TRUE(store.Add("board", {5, 5}).Ok()) << "and the store goes on";
  }
}

// One entry that is not a score must not cost the player the others.
TEST_F(ScoreStoreTest, EntriesThatAreNotScoresAreDroppedAndNamedAndTheOthersKept) {
  struct Case {
    std::string bad;    // put between two good entries of "board"
    std::string named;  // in the log line
  };
  // Entries are counted from 1, so the bad one in the middle is entry 2, and it is quoted as
  // compact JSON. A fraction is not rounded and a number in quotes is not converted.
  // 18446744073709551615 is the largest unsigned 64-bit number and does not fit a signed score.
  const Case cases[] = {
      {R"({"score": 1.5, "time": 1})", "entry 2 of the leaderboard \"board\" ({\"score\":1.5,\"time\":1})"},
      {R"({"score": "10", "time": 1})", "entry 2 of the leaderboard \"board\""},
      {R"({"score": 10})", "entry 2 of the leaderboard \"board\" ({\"score\":10})"},
      {R"({"score": 18446744073709551615, "time": 1})", "entry 2 of the leaderboard \"board\""},
      {R"([[1, 2], 3])", "entry 2 of the leaderboard \"board\" ([[1,2],3])"},
      {R"(null)", "entry 2 of the leaderboard \"board\" (null)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bad);
    Engine::Log::Clear();
    const std::string text = R"({"leaderboards": {"board": [{"score": 30, "time": 3}, )" + c.bad +
                             R"(, {"score": 20, "time": 2}], "other": [{"score": 7, "time": 1}]}})";
    TestSupport::WriteText(file, text);
    Sdk::ScoreStore store(file);
    store.Load();
    EXPECT_EQ(store.Scores("board"), (Scores{{30, 3}, {20, 2}}));
    EXPECT_EQ(store.Scores("other"), (Scores{{7, 1}}));
    EXPECT_TRUE(CorruptCopies(dir.Path()).empty());
    // Loading alone does not rewrite the file, so the dropped entry stays on disk until the next
    // save.
    EXPECT_EQ(TestSupport::ReadText(file), text) << "left as it is until the next score";
    ASSERT_EQ(Engine::Log::Entries().size(), 1u);
    EXPECT_NE(Engine::Log::Entries()[0].Text.find(c.named), std::string::npos) << Engine::Log::Entries()[0].Text;

    // This save writes the cleaned board: 25 lands between the two entries that were kept, and a
    // fresh store reads all three.
    ASSERT_TRUE(store.Add("board", {25, 4}).Ok());
    Sdk::ScoreStore again(file);
    again.Load();
    EXPECT_EQ(again.Scores("board"), (Scores{{30, 3}, {25, 4}, {20, 2}}));
  }
  // A board that is not a list, or has no id, goes as a whole; the others stay.
  for (const std::string board : {R"("board": 5)", R"("": [{"score": 1, "time": 1}])"}) {
    Engine::Log::Clear();
    TestSupport::WriteText(file, R"({"leaderboards": {)" + board + R"(, "other": [{"score": 7, "time": 1}]}})");
    Sdk::ScoreStore store(file);
    store.Load();
    EXPECT_EQ(store.Scores("other"), (Scores{{7, 1}})) << board;
    EXPECT_EQ(Engine::Log::Entries().size(), 1u);
  }
}

// No permission says nothing about the contents: the file is neither moved nor replaced.
TEST_F(ScoreStoreTest, AFileThatMayNotBeReadIsLeftAsItIsAndNotWritten) {
  const std::string text = R"({"leaderboards": {"board": [{"score": 30, "time": 3}]}})";
  TestSupport::WriteText(file, text);
  fs::permissions(dir.Path(), fs::perms::all);  // the unprivileged child may enter it
  fs::permissions(file, fs::perms::none);
  // The check runs without privileges because root may read a file whatever its mode. What
  // happened comes back as text, to be compared out here.
  const std::optional<std::string> said = TestSupport::RunUnprivileged([&] {
    Engine::Log::Clear();
    Sdk::ScoreStore store(file);
    store.Load();
    const bool added = store.Add("board", {50, 5}).Ok();
    std::string log;
    for (const auto& entry : Engine::Log::Entries()) log += entry.Text + "\n";
    return log + (added ? "added" : "refused");
  });
  // Read access returns before the first assertion, since ReadText below needs it.
  fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
  ASSERT_TRUE(said);
  // The whole text is compared, which also shows that the refused Add logs no second line. Had the
  // store treated the file as empty, the next save would have replaced scores it never saw.
  EXPECT_EQ(*said, "The scores file " + file.string() +
                       " cannot be read (Permission denied); it was left as it is, and scores of this session are "
                       "not saved.\nrefused");
  EXPECT_TRUE(CorruptCopies(dir.Path()).empty());
  EXPECT_EQ(TestSupport::ReadText(file), text);
}

// Two copies writing their own view of the boards would each undo the other's scores.
TEST_F(ScoreStoreTest, ACopyWithoutTheDataFoldersLockSavesNoScore) {
  const std::string text = R"({"leaderboards": {"board": [{"score": 30, "time": 3}]}})";
  TestSupport::WriteText(file, text);
  // The lock is taken before the store exists, so the store meets a folder that is already held.
  // It can still read, but it cannot save.
  TestSupport::LockHeldElsewhere other(dir.Path());
  ASSERT_TRUE(other.Held());
  Sdk::ScoreStore store(file);
  store.Load();
  EXPECT_EQ(store.Scores("board"), (Scores{{30, 3}})) << "read all the same";
  EXPECT_FALSE(store.Add("board", {50, 5}).Ok());
  // The refused score must not appear in memory either, or the player would see one that is gone
  // after a restart.
  EXPECT_EQ(store.Scores("board"), (Scores{{30, 3}}));
  EXPECT_EQ(TestSupport::ReadText(file), text);
}

TEST_F(ScoreStoreTest, ASecondDamagedFileDoesNotOverwriteTheFirstCopy) {
  // Both rounds can fall within the same second, so a copy's name must differ by more than a time
  // in whole seconds.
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
  const Engine::Status added = store.Add("board", {10, 1});
  ASSERT_FALSE(added.Ok());
  EXPECT_NE(added.Error().find(file.string()), std::string::npos) << added.Error();
  // A score counts only once it is written: after the failed save the board in memory is still
  // empty.
  EXPECT_TRUE(store.Scores("board").empty());
  EXPECT_FALSE(store.Add("", {10, 1}).Ok()) << "a score needs a leaderboard";
}

}  // namespace

namespace {

TEST(ScoreStoreRuns, ARunKeepsOneEntryAndFilesWithoutRunsStillRead) {
  TestSupport::TempDir dir;
  const fs::path file = dir / Sdk::ScoreStore::FileName;
  {
    std::ofstream old(file);
    // These entries have no run, which is read as run 0. Two entries of run 0 are not taken for
    // the same run, so both stay.
    old << R"({"leaderboards":{"board":[{"score":60,"time":5},{"score":28,"time":4}]}})";
  }
  Sdk::ScoreStore store(file);
  store.Load();
  EXPECT_EQ(store.Scores("board"), (Scores{{60, 5, 0}, {28, 4, 0}})) << "entries kept before runs were";
  // Three scores of run 1: 256 replaces 128, and the later 200 is lower and changes nothing.
  // Adding it still succeeds. The board therefore ends with 256 alone for that run, above the
  // older 60 and 28.
  ASSERT_TRUE(store.Add("board", {128, 7, 1}).Ok());
  ASSERT_TRUE(store.Add("board", {256, 8, 1}).Ok());
  ASSERT_TRUE(store.Add("board", {200, 9, 1}).Ok());
  Sdk::ScoreStore again(file);
  again.Load();
  EXPECT_EQ(again.Scores("board"), (Scores{{256, 8, 1}, {60, 5, 0}, {28, 4, 0}}));
}

}  // namespace
