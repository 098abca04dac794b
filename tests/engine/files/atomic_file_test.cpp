// Whole-file replacement used by the settings file and save files.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/files/atomic_file.h"
#include "support/temp_dir.h"

namespace {

using Engine::WriteFileAtomically;
using TestSupport::ReadText;
using TestSupport::TempDir;
using TestSupport::WriteText;

// Checks that WriteFileAtomically replaces a file as a whole or not at all, and what it leaves in
// the folder. Most tests write through it, read the file back and compare the folder's listing,
// where a forgotten temporary would show up as an extra name. FilesIn sorts the names because
// directory iteration has no fixed order. The last test forks two writers and reads the file while
// they run.
std::vector<std::string> FilesIn(const std::filesystem::path& dir) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

TEST(AtomicFile, ReplacesTheWholeFileAndLeavesNoTemporaryBehind) {
  TempDir dir;
  std::filesystem::path file = dir / "save";
  WriteText(file, "a much longer old content than the new one");
  // The length of 9 is given because the text holds a null byte: without it the string would end
  // at "new", and a write that stops at the null would go unnoticed.
  EXPECT_TRUE(WriteFileAtomically(file, std::string("new\0bytes", 9)).Ok());
  EXPECT_EQ(ReadText(file), std::string("new\0bytes", 9));
  EXPECT_EQ(FilesIn(dir.Path()), std::vector<std::string>{"save"});
}

// A link in the file's place is replaced, never written through, and said.
TEST(AtomicFile, ALinkInThePlaceIsReplacedAndWhatItPointsToLeftAlone) {
  TempDir dir;
  WriteText(dir / "elsewhere", "not the game's");
  std::filesystem::create_symlink(dir / "elsewhere", dir / "save");
  // Must be asked before the write, which removes the link; the same question afterwards gives an
  // empty notice.
  EXPECT_NE(Engine::LinkInPlaceNotice(dir / "save").find("is a symbolic link"), std::string::npos);
  EXPECT_TRUE(WriteFileAtomically(dir / "save", "game").Ok());
  EXPECT_EQ(ReadText(dir / "elsewhere"), "not the game's");
  EXPECT_FALSE(std::filesystem::is_symlink(dir / "save"));
  EXPECT_EQ(ReadText(dir / "save"), "game");
  EXPECT_EQ(Engine::LinkInPlaceNotice(dir / "save"), "");
}

TEST(AtomicFile, CreatesMissingFolders) {
  TempDir dir;
  std::filesystem::path file = dir / "a" / "b" / "save";
  EXPECT_TRUE(WriteFileAtomically(file, "x").Ok());
  EXPECT_EQ(ReadText(file), "x");
}

// A write never reuses a name it finds, since it may belong to a write under
// way in another process; the leftovers of crashes go only when asked.
TEST(AtomicFile, LeftoverTemporariesAreLeftAloneUntilRemovedOnRequest) {
  TempDir dir;
  std::filesystem::path file = dir / "save";
  // The first two names are leftovers of this file. "save.tmpx" only looks like one and
  // "other.tmp-1-0" belongs to another file, so both must survive the removal.
  for (const char* name : {"save.tmp", "save.tmp-1-0", "save.tmpx", "other.tmp-1-0", "save"})
    WriteText(dir / name, "old");
  EXPECT_TRUE(WriteFileAtomically(file, "whole").Ok());
  EXPECT_EQ(ReadText(file), "whole");
  EXPECT_EQ(FilesIn(dir.Path()),
            (std::vector<std::string>{"other.tmp-1-0", "save", "save.tmp", "save.tmp-1-0", "save.tmpx"}));
  Engine::RemoveLeftoverTemporaries(file);
  EXPECT_EQ(FilesIn(dir.Path()), (std::vector<std::string>{"other.tmp-1-0", "save", "save.tmpx"}));
}

TEST(AtomicFile, AFailureNamesTheFileAndLeavesWhatWasThere) {
  TempDir dir;
  std::filesystem::path file = dir / "save";
  std::filesystem::create_directory(file);  // rename cannot replace a folder
  WriteText(file / "inside", "kept");

  std::string error = WriteFileAtomically(file, "new").Error();
  // Only the start is compared, as the reason after the colon depends on the failure.
  EXPECT_THAT(error, ::testing::StartsWith("Cannot write " + file.string() + ": "));
  EXPECT_EQ(ReadText(file / "inside"), "kept");
  // The failed write must also take its own temporary away.
  EXPECT_EQ(FilesIn(dir.Path()), std::vector<std::string>{"save"});
}

// Two processes replacing one file at the same moment: every write succeeds,
// and whoever looks in between sees one whole version, never a mix.
TEST(AtomicFile, TwoProcessesWritingAtOnceNeverMixTheirBytes) {
  TempDir dir;
  const std::filesystem::path file = dir / "save";
  // Different letters and lengths, so a mixed, cut or overlong read equals neither version.
  const std::string versions[] = {std::string(200000, 'a'), std::string(70000, 'b')};
  // Written before the fork, so the reader finds a whole version from its first look.
  ASSERT_TRUE(WriteFileAtomically(file, versions[1]).Ok());
  constexpr int Writes = 300;
  pid_t writers[2];
  for (int w = 0; w < 2; ++w) {
    writers[w] = ::fork();
    // The child has to end through _exit; otherwise it would go on into the parent's half of the
    // test and run its clean-up. Its exit code says whether any of its writes failed.
    if (writers[w] == 0) {
      int failed = 0;
      for (int i = 0; i < Writes; ++i) failed += WriteFileAtomically(file, versions[w]).Ok() ? 0 : 1;
      ::_exit(failed == 0 ? 0 : 1);
    }
  }
  int mixed = 0;
  int status[2] = {-1, -1};
  bool done[2] = {false, false};
  while (!done[0] || !done[1]) {
    const std::string seen = ReadText(file);
    if (seen != versions[0] && seen != versions[1]) ++mixed;
    // WNOHANG makes waitpid return 0 while a writer runs, so reading goes on. A finished writer is
    // not waited for again, since its process has been collected and its status must stay as it
    // is.
    for (int w = 0; w < 2; ++w)
      if (!done[w]) done[w] = ::waitpid(writers[w], &status[w], WNOHANG) == writers[w];
  }
  EXPECT_EQ(mixed, 0);
  for (int w = 0; w < 2; ++w)
    EXPECT_TRUE(WIFEXITED(status[w]) && WEXITSTATUS(status[w]) == 0) << "writer " << w << " was told a write failed";
  // Either writer may have come last, so both versions are right.
  const std::string last = ReadText(file);
  EXPECT_TRUE(last == versions[0] || last == versions[1]);
  EXPECT_EQ(FilesIn(dir.Path()), std::vector<std::string>{"save"});
}

}  // namespace
