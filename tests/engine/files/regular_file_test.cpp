// Reading the game's own files from a folder anyone could have put anything in: only a
// regular file, without blocking on a FIFO, within a bound, and no permission told apart
// from damage.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>

#include "engine/files/regular_file.h"
#include "support/temp_dir.h"

namespace {

using Kind = Engine::RegularFileRead::Kind;

TEST(RegularFile, EachKindOfFileInThePlaceIsToldApart) {
  TestSupport::TempDir dir;
  TestSupport::WriteText(dir / "small", "12345");
  TestSupport::WriteText(dir / "big", "123456");
  std::filesystem::create_directory(dir / "folder");
  ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0644), 0);
  TestSupport::WriteText(dir / "secret", "x");
  std::filesystem::permissions(dir / "secret", std::filesystem::perms::none);
  const bool root = ::geteuid() == 0;  // root reads a file of mode 000 all the same

  struct Case {
    const char* name;
    Kind kind;
  };
  for (const Case& c : {Case{"small", Kind::Read}, Case{"big", Kind::TooBig}, Case{"missing", Kind::Missing},
                        Case{"folder", Kind::Folder}, Case{"fifo", Kind::NotRegular},
                        Case{"secret", root ? Kind::Read : Kind::NotAllowed}, Case{"small/under", Kind::NoFolder}}) {
    SCOPED_TRACE(c.name);
    const Engine::RegularFileRead read = Engine::ReadRegularFile(dir / c.name, 5);
    EXPECT_EQ(read.Result, c.kind) << read.Reason;
    EXPECT_EQ(read.Reason.empty(), c.kind == Kind::Read);
  }
  EXPECT_EQ(Engine::ReadRegularFile(dir / "small", 5).Bytes, "12345");
}

TEST(RegularFile, TheTailIsTheNewestBytesAndSaysWhetherAnyWereLeftOut) {
  TestSupport::TempDir dir;
  TestSupport::WriteText(dir / "log", "line one\nline two\n");
  bool cut = true;
  EXPECT_EQ(Engine::ReadFileTail(dir / "log", 100, cut).Bytes, "line one\nline two\n");
  EXPECT_FALSE(cut);
  EXPECT_EQ(Engine::ReadFileTail(dir / "log", 9, cut).Bytes, "line two\n");
  EXPECT_TRUE(cut);
  ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0644), 0);
  EXPECT_EQ(Engine::ReadFileTail(dir / "fifo", 9, cut).Result, Kind::NotRegular) << "and did not block";
}

}  // namespace
