// The save file on disk: what reading tells apart (missing, unreadable,
// damaged), and that nothing is written that would not read back.
#include "game/services/profile_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/services/profile_codec.h"
#include "support/temp_dir.h"

namespace {

using Outcome = Vesk::ProfileFileRead::Outcome;
using Vesk::Profile;

// Both the outcome and the full message are compared, since the message must name the path and the
// cause.
TEST(ProfileFile, ReadTellsMissingUnreadableAndDamagedApart) {
  TestSupport::TempDir dir;
  TestSupport::WriteText(dir / "zip", "PK\x03\x04");
  std::filesystem::create_directory(dir / "folder");
  TestSupport::WriteText(dir / "file", "not a folder");
  // Reading the memory of a process at offset 0 fails with an I/O error.
  std::filesystem::create_symlink("/proc/self/mem", dir / "io-error");
  struct Case {
    std::string Name;
    Outcome Expected;
    std::string Error;
  };
  const auto quoted = [&](const std::string& name) { return "\"" + (dir / name).string() + "\""; };
  // "file/save" does not exist either, but its parent is a regular file. The system answers "Not a
  // directory", which counts as unreadable; only a path that simply has no file is missing.
  const std::vector<Case> cases = {
      {"missing", Outcome::Missing, "There is no save file " + quoted("missing") + "."},
      {"folder", Outcome::Unreadable, "The save file " + quoted("folder") + " is a folder."},
      {"file/save", Outcome::Unreadable,
       "The save file " + quoted("file/save") + " cannot be opened (Not a directory)."},
      {"io-error", Outcome::Unreadable,
       "The save file " + quoted("io-error") + " cannot be read (Input/output error)."},
      {"zip", Outcome::Damaged,
       "The save file " + quoted("zip") + " is damaged: the data does not start with a stream header at byte 0."},
  };
  for (const Case& c : cases) {
    const auto read = Vesk::ReadProfileFile(dir / c.Name);
    EXPECT_EQ(read.Result, c.Expected) << c.Name;
    EXPECT_EQ(read.Error, c.Error) << c.Name;
  }
}

TEST(ProfileFile, AFileJustOverTheLimitIsDamagedAndOneAtTheLimitIsRead) {
  TestSupport::TempDir dir;
  Profile p;
  p.CurrentTheme = std::string(1 << 20, 'x');
  // With 1048576 characters the encoding takes 1048576 plus some overhead h. Taking that from
  // 2097152 leaves 1048576 - h characters, so the new encoding is exactly at the limit. This holds
  // because the length prefix takes three bytes for both lengths.
  p.CurrentTheme->resize((2 << 20) - Vesk::EncodeProfile(p).size());
  auto bytes = Vesk::EncodeProfile(p);
  ASSERT_EQ(bytes.size(), 1u << 20);
  TestSupport::WriteBytes(dir / "at", bytes);
  EXPECT_EQ(Vesk::ReadProfileFile(dir / "at").Result, Outcome::Loaded);
  // One byte more is refused for its size, before the message could be about stray data at the
  // end.
  bytes.push_back(0);
  TestSupport::WriteBytes(dir / "over", bytes);
  const auto over = Vesk::ReadProfileFile(dir / "over");
  EXPECT_EQ(over.Result, Outcome::Damaged);
  EXPECT_EQ(over.Error,
            "The save file \"" + (dir / "over").string() + "\" is damaged: it is larger than 1048576 bytes.");
}

// The text alone fills the limit of 1048576 bytes, so whatever is written around it goes over. The
// earlier save must stay byte for byte the same.
TEST(ProfileFile, RefusesAProfileLargerThanASaveFileAndKeepsTheOldOne) {
  TestSupport::TempDir dir;
  const auto file = dir / "save";
  ASSERT_TRUE(Vesk::SaveProfileFile(file, Profile{}).Ok());
  const auto before = TestSupport::ReadBytes(file);
  Profile huge;
  huge.CurrentTheme = std::string(1 << 20, 'x');
  const Engine::Status error = Vesk::SaveProfileFile(file, huge);
  ASSERT_FALSE(error.Ok());
  // Only the leading digits are compared, so the exact overhead of the encoding is left open.
  EXPECT_EQ(error.Error().rfind("The profile takes 1049", 0), 0u) << error.Error();
  EXPECT_EQ(TestSupport::ReadBytes(file), before);
}

// A list is written with room for up to twice its entries, as List<T> grows;
// the largest list that reads back is saved and one entry more is refused.
TEST(ProfileFile, SavesOnlyListsThatReadBack) {
  TestSupport::TempDir dir;
  const auto file = dir / "save";
  Profile p;
  // A power of two, so the room written is exactly 1048576 slots, the most that reads back. The
  // entries are null, which keeps the file itself under its size limit; it is the slot count that
  // is tested.
  p.Themes->assign(1 << 20, std::nullopt);
  ASSERT_TRUE(Vesk::SaveProfileFile(file, p).Ok());
  const auto read = Vesk::ReadProfileFile(file);
  ASSERT_EQ(read.Result, Outcome::Loaded) << read.Error;
  EXPECT_EQ(read.Value.Themes->size(), 1u << 20);

  const auto before = TestSupport::ReadBytes(file);
  // Entry 1048577 does not fit, so the room doubles to 2097152 slots, twice the limit.
  p.Themes->push_back("one more");
  const Engine::Status error = Vesk::SaveProfileFile(file, p);
  ASSERT_FALSE(error.Ok());
  // The message is checked from both ends, because the byte position in the middle depends on the
  // encoding.
  EXPECT_EQ(error.Error().rfind(
                "The profile would not read back (an array has 2097152 slots, above the limit of 1048576 at byte ", 0),
            0u)
      << error.Error();
  EXPECT_TRUE(error.Error().ends_with("), so \"" + file.string() + "\" was left as it was.")) << error.Error();
  EXPECT_EQ(TestSupport::ReadBytes(file), before);
}

}  // namespace
