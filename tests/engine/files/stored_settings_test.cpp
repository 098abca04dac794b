// Behaviour every kind of stored settings shares, then what only the file adds:
// surviving a reopen, write-through, damaged files and failed writes.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

#include "engine/files/atomic_file.h"
#include "engine/files/stored_settings.h"
#include "support/lock_held_elsewhere.h"
#include "support/temp_dir.h"

namespace {

using Engine::FileSettings;
using Engine::InMemorySettings;
using Engine::StoredSettings;
using ::testing::HasSubstr;
using TestSupport::ReadText;
using TestSupport::TempDir;
using TestSupport::WriteText;

// One call of the callback given to FileSettings, kept so that a test can check the level, the
// text and the order of what was said.
struct Report {
  int Level;
  std::string Message;
};

// The parameter picks the kind of settings, and the tests reach it through the StoredSettings
// interface alone, so both kinds answer to the same expectations.
class SettingsKinds : public ::testing::TestWithParam<const char*> {
 protected:
  // The parameter "memory" gives InMemorySettings and the other one a FileSettings on a path in
  // this test's own folder, where no file exists yet.
  std::unique_ptr<StoredSettings> make() {
    if (std::string(GetParam()) == "memory") return std::make_unique<InMemorySettings>();
    return std::make_unique<FileSettings>(_dir / "settings.txt");
  }
  TempDir _dir;
};

// The three calls ask for the same key with different defaults. Each gets its own default back, so
// a default that was handed out is not remembered as a value.
TEST_P(SettingsKinds, AnAbsentKeyGivesTheCallersDefault) {
  auto settings = make();
  EXPECT_EQ(settings->GetInt("sound"), 0);
  EXPECT_EQ(settings->GetInt("sound", 1), 1);
  EXPECT_EQ(settings->GetInt("sound", -7), -7);
}

// Zero is stored and then read with a default of 1, so a stored zero cannot pass for an absent
// key.
TEST_P(SettingsKinds, ASetValueIsReadBackAtOnceAndReplacesTheOldOne) {
  auto settings = make();
  settings->SetInt("sound", 0);
  EXPECT_EQ(settings->GetInt("sound", 1), 0);
  settings->SetInt("sound", 5);
  EXPECT_EQ(settings->GetInt("sound", 1), 5);
  EXPECT_EQ(settings->GetInt("other", 3), 3);
}

INSTANTIATE_TEST_SUITE_P(Settings, SettingsKinds, ::testing::Values("memory", "file"));

// Sorted because a directory iterator gives names in no set order, and the tests compare whole
// lists. Subfolders are not entered, and a folder that does not exist makes the iterator throw.
std::vector<std::string> FilesIn(const std::filesystem::path& dir) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

class FileSettingsTest : public ::testing::Test {
 protected:
  // One folder below the temporary one, so a test can put a plain file where "prefs" belongs, or
  // list "prefs" without seeing the test's other files.
  std::filesystem::path file() const { return _dir / "prefs" / "settings.txt"; }
  // The damaged copies beside the file.
  std::vector<std::filesystem::path> damagedCopies() const {
    std::vector<std::filesystem::path> copies;
    // A search by rfind from position 0 can match only at the start, so this asks whether the name
    // begins with the prefix. The settings file itself and ".lock" are passed over.
    for (const std::string& name : FilesIn(file().parent_path()))
      if (name.rfind("settings.txt.damaged-", 0) == 0) copies.push_back(file().parent_path() / name);
    return copies;
  }
  // The callback holds a pointer to the fixture, so the settings must not outlive it. Each object
  // opened in one test adds to the same list of reports.
  FileSettings open() {
    return FileSettings(file(), [this](int level, const std::string& message) {
      _reports.push_back({level, message});
    });
  }
  TempDir _dir;
  // Never cleared within a test: a count that is still 1 after a second open() also says that the
  // second opening had nothing to report.
  std::vector<Report> _reports;
};

TEST_F(FileSettingsTest, ValuesSurviveAReopenWithoutSave) {
  // Keys and values chosen to break a naive line format.
  const std::vector<std::pair<std::string, int32_t>> entries = {
      {"sound_option", 1},
      {"negative", -42},
      {"largest", std::numeric_limits<int32_t>::max()},
      {"smallest", std::numeric_limits<int32_t>::min()},
      {"a=b", 2},
      {"#hash", 3},
      {"two\nlines\r", 4},
      {"back\\slash\\n", 5},
      {"", 6},
      {"spaces and ünïcode", 7},
  };
  {
    // The inner block ends this object's life before the file is opened again, so what is read
    // below has come from the disk.
    FileSettings settings = open();
    for (const auto& [key, value] : entries) settings.SetInt(key, value);
  }
  FileSettings reopened = open();
  // 99 is not among the stored values, so a lost key cannot look like a kept one.
  for (const auto& [key, value] : entries) EXPECT_EQ(reopened.GetInt(key, 99), value) << "key '" << key << "'";
  EXPECT_TRUE(_reports.empty());
}

TEST_F(FileSettingsTest, OpeningWithoutAFileCreatesNothingUntilAValueIsSet) {
  FileSettings settings = open();
  // Saving with nothing set must not leave an empty file behind.
  settings.Save();
  EXPECT_FALSE(std::filesystem::exists(file()));
  settings.SetInt("k", 1);
  EXPECT_TRUE(std::filesystem::exists(file()));
  // The whole list is compared, so a temporary file left over from the write would fail here too.
  EXPECT_EQ(FilesIn(file().parent_path()), (std::vector<std::string>{".lock", "settings.txt"}));
  EXPECT_TRUE(_reports.empty());
}

TEST_F(FileSettingsTest, AFileWrittenByHandWithCommentsBlankLinesAndWindowsEndingsIsRead) {
  // Mixes both line endings. A carriage return left on the value would turn "0" into "0\r", which
  // is not a number, and the file would count as damaged.
  WriteText(file(), "# my settings\r\n\r\nsound_option=0\r\nvibrate_option=1\n\n# end\n");
  FileSettings settings = open();
  // Both defaults are the opposite of what the file says, so neither answer can come from a
  // default.
  EXPECT_EQ(settings.GetInt("sound_option", 1), 0);
  EXPECT_EQ(settings.GetInt("vibrate_option", 0), 1);
  EXPECT_TRUE(_reports.empty());
}

// Name becomes part of the test's name, so it must be unique and made of letters and digits.
// Contents begins with the valid line good=1 in each case, to show what becomes of good lines in a
// damaged file.
struct DamagedCase {
  const char* Name;
  std::string Contents;
};

// Every line valid, but more of them than the game ever writes.
std::string LongerThanASettingsFile() {
  std::string text = "good=1\n";
  // Stops once the text is larger than kMaxFileBytes, so the result is at least one byte over the
  // limit whatever that limit is.
  for (int i = 0; text.size() <= Engine::FileSettings::kMaxFileBytes; ++i)
    text += "key" + std::to_string(i) + "=" + std::to_string(i) + "\n";
  return text;
}

// Names the case in test output instead of dumping its bytes.
void PrintTo(const DamagedCase& testCase, std::ostream* out) { *out << testCase.Name; }

// Adds a parameter to the existing fixture, so these tests share its paths, its open() and its
// reports.
class DamagedFile : public FileSettingsTest, public ::testing::WithParamInterface<DamagedCase> {};

TEST_P(DamagedFile, IsMovedAsideReportedAndDefaultsAreUsed) {
  WriteText(file(), GetParam().Contents);
  FileSettings settings = open();

  EXPECT_EQ(settings.GetInt("sound_option", 1), 1);
  // The file says good=1, so an answer of 9 shows that the valid line before the damage was
  // dropped as well.
  EXPECT_EQ(settings.GetInt("good", 9), 9) << "nothing of a damaged file is trusted";
  // An assertion and not an expectation, since the lines below index the first report.
  ASSERT_EQ(_reports.size(), 1u);
  EXPECT_EQ(_reports[0].Level, Engine::SettingsWarning);
  EXPECT_THAT(_reports[0].Message, HasSubstr(file().string()));
  EXPECT_THAT(_reports[0].Message, HasSubstr("damaged"));
  const auto copies = damagedCopies();
  ASSERT_EQ(copies.size(), 1u);
  // The copy holds the bytes exactly as they were, so a player's damaged file can still be
  // examined or mended by hand.
  EXPECT_EQ(ReadText(copies[0]), GetParam().Contents);
  EXPECT_THAT(_reports[0].Message, HasSubstr(copies[0].string()));
  EXPECT_FALSE(std::filesystem::exists(file()));

  settings.SetInt("sound_option", 0);
  // Opens the file a second time while the first object still lives. The default is 1, so 0 must
  // have come from the newly written file.
  EXPECT_EQ(open().GetInt("sound_option", 1), 0) << "the next write starts a clean file";
  EXPECT_EQ(_reports.size(), 1u);
}

// 2147483648 is one more than the largest int32_t, so it fails on range and not on form. The
// function at the end gives each test its case's name in place of a number.
INSTANTIATE_TEST_SUITE_P(Settings, DamagedFile,
                         ::testing::Values(DamagedCase{"NoSeparator", "good=1\nsound_option\n"},
                                           DamagedCase{"NotANumber", "good=1\nsound_option=yes\n"},
                                           DamagedCase{"EmptyValue", "good=1\nsound_option=\n"},
                                           DamagedCase{"TrailingText", "good=1\nsound_option=1 # on\n"},
                                           DamagedCase{"TooLarge", "good=1\nsound_option=2147483648\n"},
                                           DamagedCase{"UnknownEscape", "good=1\nsound\\x=1\n"},
                                           DamagedCase{"EscapeAtEnd", "good=1\nsound\\"},
                                           DamagedCase{"CutOffMidLine", "good=1\nsound_opt"},
                                           DamagedCase{"Binary", "good=1\n\x01\x02\xff"},
                                           DamagedCase{"LongerThanASettingsFile", LongerThanASettingsFile()}),
                         [](const auto& testCase) { return std::string(testCase.param.Name); });

TEST_F(FileSettingsTest, AFailedWriteIsReportedKeptInMemoryAndRetriedBySave) {
  // A file where the folder should be makes every write fail, even for root.
  WriteText(_dir / "prefs", "in the way");
  FileSettings settings = open();
  settings.SetInt("sound_option", 0);

  EXPECT_EQ(settings.GetInt("sound_option", 1), 0);
  // One report covers both the opening and the failed write.
  ASSERT_EQ(_reports.size(), 1u);
  EXPECT_EQ(_reports[0].Level, Engine::SettingsError);
  EXPECT_THAT(_reports[0].Message, HasSubstr(file().string()));

  // With the obstacle gone, Save alone must make the folder and write the value held in memory,
  // without another SetInt.
  std::filesystem::remove(_dir / "prefs");
  settings.Save();
  EXPECT_EQ(open().GetInt("sound_option", 1), 0);
  EXPECT_EQ(_reports.size(), 1u);
}

TEST_F(FileSettingsTest, SettingAnUnchangedValueAfterAFailedWriteStillRetries) {
  WriteText(_dir / "prefs", "in the way");
  FileSettings settings = open();
  settings.SetInt("sound_option", 0);
  std::filesystem::remove(_dir / "prefs");
  // The value equals the one in memory, so skipping unchanged values would be wrong here: the file
  // does not have it yet.
  settings.SetInt("sound_option", 0);
  EXPECT_EQ(open().GetInt("sound_option", 1), 0);
}

TEST_F(FileSettingsTest, EveryDamagedCopyIsKept) {
  for (const char* damage : {"first=\n", "second=\n", "third=\n"}) {
    WriteText(file(), damage);
    // The returned object is dropped at once. Opening is enough to move the file aside, which
    // frees its place for the next round, and a copy's name must not collide with an earlier one.
    open();
  }
  const auto copies = damagedCopies();
  ASSERT_EQ(copies.size(), 3u);
  std::vector<std::string> kept;
  for (const auto& copy : copies) kept.push_back(ReadText(copy));
  // The contents are sorted so that the test does not depend on how the copies' names are ordered.
  std::sort(kept.begin(), kept.end());
  EXPECT_EQ(kept, (std::vector<std::string>{"first=\n", "second=\n", "third=\n"}));
}

// Not about the content: the file is left as it is, and nothing is written over it.
TEST_F(FileSettingsTest, ASettingsFileThatIsAFolderIsReportedAndLeftAlone) {
  // Makes a folder at the very path where the settings file is expected.
  std::filesystem::create_directories(file());
  WriteText(file() / "inside", "kept");
  FileSettings settings = open();
  ASSERT_EQ(_reports.size(), 1u);
  EXPECT_EQ(_reports[0].Level, Engine::SettingsError);
  EXPECT_THAT(_reports[0].Message, HasSubstr(file().string() + " cannot be read"));
  // Writes() tells the caller that changes will not reach the disk, though SetInt and GetInt go on
  // working in memory.
  EXPECT_FALSE(settings.Writes());

  settings.SetInt("sound_option", 0);
  EXPECT_EQ(settings.GetInt("sound_option", 1), 0) << "kept in memory";
  EXPECT_EQ(ReadText(file() / "inside"), "kept");
  EXPECT_EQ(FilesIn(file()), std::vector<std::string>{"inside"});
  EXPECT_EQ(_reports.size(), 1u) << "said once, not at every change";
}

TEST_F(FileSettingsTest, ALinkInTheFilesPlaceIsSaidAndNeverWrittenThrough) {
  WriteText(_dir / "elsewhere", "sound_option=0\n");
  std::filesystem::create_directories(file().parent_path());
  std::filesystem::create_symlink(_dir / "elsewhere", file());
  FileSettings settings = open();
  EXPECT_EQ(settings.GetInt("sound_option", 1), 0) << "read through it all the same";
  ASSERT_EQ(_reports.size(), 1u);
  EXPECT_THAT(_reports[0].Message, HasSubstr("is a symbolic link"));
  settings.SetInt("sound_option", 1);
  EXPECT_EQ(ReadText(_dir / "elsewhere"), "sound_option=0\n");
  // The target still says 0 while the settings path now gives 1, so the write replaced the link
  // itself and did not follow it.
  EXPECT_EQ(open().GetInt("sound_option", 0), 1);
}

TEST_F(FileSettingsTest, WhileAnotherProcessHoldsTheFolderNothingIsWritten) {
  WriteText(file(), "sound_option=1\nbad line\n");  // damaged, but not ours to move
  TestSupport::LockHeldElsewhere other(file().parent_path());
  ASSERT_TRUE(other.Held());
  FileSettings settings = open();
  // Opened just to show that the busy folder is not reported twice: two openings give one message
  // about the folder and two about damage, three in all and not four.
  FileSettings second = open();
  EXPECT_FALSE(settings.Writes());
  settings.SetInt("vibrate_option", 0);
  EXPECT_EQ(settings.GetInt("vibrate_option", 1), 0);
  EXPECT_EQ(ReadText(file()), "sound_option=1\nbad line\n");
  EXPECT_TRUE(damagedCopies().empty());
  ASSERT_EQ(_reports.size(), 3u) << "the folder is named once, then each file's damage";
  EXPECT_THAT(_reports[0].Message, HasSubstr("Another copy of the game is using the data folder"));
  EXPECT_THAT(_reports[1].Message, HasSubstr("damaged"));
  EXPECT_THAT(_reports[2].Message, HasSubstr("damaged"));
}

}  // namespace
