// Running out of memory while the save file loads: the file counts as damaged
// (moved aside, a new profile), so it is not tried again at every start.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "failing_allocations.h"
#include "game/services/g.h"
#include "game/services/profile_file.h"
#include "game/services/profile_service.h"
#include "support/started_services.h"
#include "support/temp_dir.h"

namespace {

TEST(OutOfMemory, ASaveThatCannotBeLoadedIsMovedAsideAndANewProfileStarts) {
  TestSupport::DataFolder folder;
  const auto file = folder.SaveFile();
  Vesk::Profile saved;
  saved.Ruby = 100;
  // At 300000 bytes the theme name is far above the 65536-byte limit (64 << 10) set further down,
  // so loading the file has to ask for a block that is refused.
  saved.CurrentTheme = std::string(300000, 't');
  ASSERT_TRUE(Vesk::SaveProfileFile(file, saved).Ok());
  const auto bytes = TestSupport::ReadBytes(file);

  Engine::Log::Clear();
  Engine::World world;
  Engine::InMemorySettings settings;
  Engine::RecordingDevice device;
  {
    // The limit lasts for this block only, so start-up runs under it while the checks afterwards
    // can allocate freely, ReadBytes of the whole file included.
    TestSupport::FailAllocationsAbove limit(64 << 10);
    TestSupport::RunToEnd(world, G::Init({}, {}, settings, device));
  }
  EXPECT_EQ(G::ProfileService()->Current(), Vesk::Profile{});
  EXPECT_TRUE(Engine::Log::Contains(Engine::LogLevel::Error,
                                    "is damaged: loading it needs more memory than there is; it was moved to"));
  EXPECT_FALSE(std::filesystem::exists(file));
  bool kept = false;
  // The full name after the move is not known here, so the folder is searched; name and bytes must
  // match on the same entry to count.
  for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
    kept |= entry.path().filename().string().rfind("BDvtuHhlFEiDpJwkbWER.corrupt-", 0) == 0 &&
            TestSupport::ReadBytes(entry.path()) == bytes;
  EXPECT_TRUE(kept) << "the file is kept beside, whole";
  G::Reset();
}

}  // namespace
