/*
 * Checks the record of the best score for each day, kept in one text file in the folder passed to
 * each call. The first tests go through RecordDailyScore and read the result back; the later ones
 * put a file in place by hand to see what the reader turns away. A refused file gives an empty
 * result and a warning in the log. Each test, and each refused case, has its own temporary folder.
 */
#include "game/replay/daily_bests.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/log.h"
#include "engine/files/whole_file.h"
#include "support/temp_dir.h"

namespace {

using Replay::DailyBest;
using Replay::ReadDailyBests;
using Replay::RecordDailyScore;

TEST(DailyBests, EachDayKeepsItsHighestScore) {
  TestSupport::TempDir data;
  EXPECT_FALSE(DailyBest(data.Path(), "2027-01-03"));
  EXPECT_EQ(RecordDailyScore(data.Path(), "2027-01-03", 120), 120);
  EXPECT_EQ(RecordDailyScore(data.Path(), "2027-01-03", 80), 120) << "a lower score keeps the best";
  EXPECT_EQ(RecordDailyScore(data.Path(), "2027-01-04", 30), 30) << "another day has its own";
  EXPECT_EQ(RecordDailyScore(data.Path(), "2027-01-03", 500), 500);
  EXPECT_EQ(DailyBest(data.Path(), "2027-01-03"), 500);
  EXPECT_EQ(DailyBest(data.Path(), "2027-01-04"), 30);
  // Month 13 is no day, so the score is handed back as it came but not stored: the size below
  // counts only January 3 and 4.
  EXPECT_EQ(RecordDailyScore(data.Path(), "2027-13-01", 999), 999) << "no such day: nothing kept";
  EXPECT_EQ(ReadDailyBests(data.Path()).size(), 2u);
}

TEST(DailyBests, OnlyTheNewestDaysAreKept) {
  TestSupport::TempDir data;
  for (int day = 1; day <= 31; ++day) {
    // Days below 10 get a leading zero, so 7 becomes "2027-01-07", the two-digit form that a day
    // needs.
    RecordDailyScore(data.Path(), "2027-01-" + std::string(day < 10 ? "0" : "") + std::to_string(day), day);
    RecordDailyScore(data.Path(), "2027-03-" + std::string(day < 10 ? "0" : "") + std::to_string(day), day);
  }
  // This is the 63rd day recorded, after 31 in January and 31 in March, which is more than the
  // file keeps.
  RecordDailyScore(data.Path(), "2027-04-01", 7);
  const auto bests = ReadDailyBests(data.Path());
  EXPECT_EQ(bests.size(), Replay::kDailyBestsKept);
  EXPECT_FALSE(bests.contains("2027-01-01")) << "the oldest day goes first";
  EXPECT_TRUE(bests.contains("2027-04-01"));
}

TEST(DailyBests, AFileThatDoesNotReadIsRefusedWithALogLine) {
  // Each text breaks one rule, and the file is refused as a whole: the day given twice yields
  // neither 40 nor 50. The score 2147483648 is one more than a signed 32-bit number can hold.
  const struct {
    const char* name;
    std::string contents;
  } cases[] = {
      {"no score", "2027-01-03\n"},
      {"no day", "yesterday 40\n"},
      {"a day that is none", "2027-02-30 40\n"},
      {"a negative score", "2027-01-03 -5\n"},
      {"a score past the counter", "2027-01-03 2147483648\n"},
      {"words after the score", "2027-01-03 40 points\n"},
      {"a day twice", "2027-01-03 40\n2027-01-03 50\n"},
      {"too long", std::string(5000, '1')},
  };
  for (const auto& c : cases) {
    TestSupport::TempDir data;
    ASSERT_TRUE(Engine::WriteWholeFile(data.Path() / Replay::kDailyBestsFileName, c.contents));
    Engine::Log::Clear();
    EXPECT_TRUE(ReadDailyBests(data.Path()).empty()) << c.name;
    EXPECT_TRUE(Engine::Log::Contains(Engine::LogLevel::Warning, "are refused")) << c.name;
  }
}

TEST(DailyBests, ALinkInTheFilesPlaceIsNotReadThrough) {
  TestSupport::TempDir data;
  // The link's target is well formed and would read as a score of 40, so the empty result below
  // comes from refusing the link and not from its contents.
  ASSERT_TRUE(Engine::WriteWholeFile(data.Path() / "elsewhere.txt", "2027-01-03 40\n"));
  std::filesystem::create_symlink(data.Path() / "elsewhere.txt", data.Path() / Replay::kDailyBestsFileName);
  Engine::Log::Clear();
  EXPECT_TRUE(ReadDailyBests(data.Path()).empty());
  EXPECT_TRUE(Engine::Log::Contains(Engine::LogLevel::Warning, "symbolic link"));
}

}  // namespace
