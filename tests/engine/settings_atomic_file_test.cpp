// Whole-file replacement used by the settings file and save files.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/platform/atomic_file.h"
#include "support/temp_dir.h"

namespace {

using Engine::TemporaryFileFor;
using Engine::WriteFileAtomically;
using TestSupport::ReadText;
using TestSupport::TempDir;
using TestSupport::WriteText;

TEST(AtomicFile, ReplacesTheWholeFileAndLeavesNoTemporaryBehind) {
  TempDir dir;
  std::filesystem::path file = dir / "save";
  WriteText(file, "a much longer old content than the new one");
  // The explicit length of 9 (3 + 1 + 5) keeps the embedded null byte and what follows it; built
  // from the bare literal, the string would end at "new". The old text is longer on purpose, since
  // writing over it without truncating would leave its tail behind.
  EXPECT_EQ(WriteFileAtomically(file, std::string("new\0bytes", 9)), "");
  EXPECT_EQ(ReadText(file), std::string("new\0bytes", 9));
  EXPECT_FALSE(std::filesystem::exists(TemporaryFileFor(file)));
}

TEST(AtomicFile, CreatesMissingFolders) {
  TempDir dir;
  std::filesystem::path file = dir / "a" / "b" / "save";
  // An empty string means success; on failure the returned text is the error message.
  EXPECT_EQ(WriteFileAtomically(file, "x"), "");
  EXPECT_EQ(ReadText(file), "x");
}

TEST(AtomicFile, OverwritesATemporaryLeftByACrash) {
  TempDir dir;
  std::filesystem::path file = dir / "save";
  WriteText(TemporaryFileFor(file), "half written");
  EXPECT_EQ(WriteFileAtomically(file, "whole"), "");
  EXPECT_EQ(ReadText(file), "whole");
  EXPECT_FALSE(std::filesystem::exists(TemporaryFileFor(file)));
}

TEST(AtomicFile, AFailureNamesTheFileAndLeavesWhatWasThere) {
  TempDir dir;
  std::filesystem::path file = dir / "save";
  // The entry inside makes the folder non-empty, so the final check can prove that its content
  // survived.
  std::filesystem::create_directory(file);  // rename cannot replace a folder
  WriteText(file / "inside", "kept");

  std::string error = WriteFileAtomically(file, "new");
  // Only the prefix is compared, because the reason after it depends on the platform.
  EXPECT_THAT(error, ::testing::StartsWith("Cannot write " + file.string() + ": "));
  EXPECT_EQ(ReadText(file / "inside"), "kept");
  EXPECT_FALSE(std::filesystem::exists(TemporaryFileFor(file)));
}

}  // namespace
