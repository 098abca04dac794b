// Whole files read, written and appended to through the C library.
#include <gtest/gtest.h>

#include <string>

#include "engine/files/whole_file.h"
#include "support/temp_dir.h"

namespace {

using TestSupport::TempDir;

TEST(WholeFile, WritesReadsBackAndAppendsEveryByte) {
  TempDir dir;
  const std::filesystem::path file = dir / "bytes";
  std::string bytes(40000, '\0');  // longer than one read, with zeros and every byte value
  // 7 shares no factor with 256, so each run of 256 bytes holds every byte value once.
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7);
  ASSERT_TRUE(Engine::WriteWholeFile(file, bytes));
  EXPECT_EQ(Engine::ReadWholeFile(file), bytes);
  // Five bytes over 40000: without cutting the file first, the old tail would remain behind
  // "short".
  ASSERT_TRUE(Engine::WriteWholeFile(file, "short"));
  EXPECT_EQ(Engine::ReadWholeFile(file), "short") << "writing replaces what was there";
  ASSERT_TRUE(Engine::AppendToFile(file, " and more\n"));
  // Appending to a file that does not exist creates it.
  ASSERT_TRUE(Engine::AppendToFile(dir / "new", "made"));
  EXPECT_EQ(Engine::ReadWholeFile(file), "short and more\n");
  EXPECT_EQ(Engine::ReadWholeFile(dir / "new"), "made");
  ASSERT_TRUE(Engine::WriteWholeFile(dir / "empty", ""));
  EXPECT_EQ(Engine::ReadWholeFile(dir / "empty"), "") << "an empty file is read, not missing";
}

TEST(WholeFile, FailsOnWhatIsNotAReadableOrWritableFile) {
  TempDir dir;
  // An empty optional means failure, which is how a missing file differs from an empty one.
  EXPECT_EQ(Engine::ReadWholeFile(dir / "missing"), std::nullopt);
  EXPECT_EQ(Engine::ReadWholeFile(dir.Path()), std::nullopt) << "a folder";
  const std::filesystem::path nowhere = dir / "no" / "such" / "folder";
  // The folders above the file are not created on the way, so the write fails.
  const Engine::Status notWritten = Engine::WriteWholeFile(nowhere, "x");
  ASSERT_FALSE(notWritten.Ok());
  // The whole sentence is compared: the path, then the system's own text for the error, then a
  // full stop. A change to the wording must be made here as well.
  EXPECT_EQ(notWritten.Error(), "Cannot write " + nowhere.string() + ": No such file or directory.");
  const Engine::Status notAppended = Engine::AppendToFile(dir.Path(), "x");
  ASSERT_FALSE(notAppended.Ok());
  EXPECT_EQ(notAppended.Error(), "Cannot write " + dir.Path().string() + ": Is a directory.");
}

}  // namespace
