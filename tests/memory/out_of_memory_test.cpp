// Running out of memory while the save file loads: the file counts as damaged
// (moved aside, a new profile), so it is not tried again at every start.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "failing_allocations.h"
#include "game/services/profile_file.h"
#include "game/services/profile_service.h"
#include "support/temp_dir.h"

namespace {

TEST(OutOfMemory, ASaveThatCannotBeLoadedIsMovedAsideAndANewProfileStarts) {
  TestSupport::TempDir dir;
  const auto file = dir / "save";
  Vesk::Profile saved;
  saved.Ruby = 100;
  saved.CurrentTheme = std::string(300000, 't');
  ASSERT_FALSE(Vesk::SaveProfileFile(file, saved));
  const auto bytes = TestSupport::ReadBytes(file);

  std::vector<std::pair<Vesk::LogLevel, std::string>> log;
  Vesk::ProfileService service(file,
                               [&](Vesk::LogLevel level, const std::string& text) { log.emplace_back(level, text); });
  {
    TestSupport::FailAllocationsAbove limit(64 << 10);
    service.Load();
  }
  EXPECT_EQ(service.Current(), Vesk::Profile{});
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].first, Vesk::LogLevel::Error);
  EXPECT_NE(log[0].second.find("is damaged: loading it needs more memory than there is; it was moved to"),
            std::string::npos)
      << log[0].second;
  EXPECT_FALSE(std::filesystem::exists(file));
  bool kept = false;
  for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
    kept |= entry.path().filename().string().rfind("save.corrupt-", 0) == 0 &&
            TestSupport::ReadBytes(entry.path()) == bytes;
  EXPECT_TRUE(kept) << "the file is kept beside, whole";
}

}  // namespace
