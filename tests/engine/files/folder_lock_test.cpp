// The data folder's lock: a copy that cannot take it, because another holds it or
// because it cannot be made at all, writes nothing and says why once.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/files/folder_lock.h"
#include "support/lock_held_elsewhere.h"
#include "support/temp_dir.h"

namespace {

// Checks who may write to a data folder and what the player is told otherwise. The first test puts
// a folder, then a symbolic link, where the lock file belongs; the second compares a free folder
// with one whose lock is already held. TakeNotice gives its text once, while ScreenNotice is a
// standing message.
TEST(FolderLock, ALockThatCannotBeMadeIsRefusedNotWaivedAndSaidOnce) {
  TestSupport::TempDir dir;
  const auto asFolder = dir / "lock-is-a-folder";
  std::filesystem::create_directories(asFolder / Engine::FolderLock::LockFileName);
  const auto asLink = dir / "lock-is-a-link";
  std::filesystem::create_directories(asLink);
  // The link's target does not exist, so if the lock were opened through the link, the target
  // would be created and the last check would find it.
  std::filesystem::create_symlink(dir / "made-through-the-link", asLink / Engine::FolderLock::LockFileName);

  for (const auto& folder : {asFolder, asLink}) {
    SCOPED_TRACE(folder.string());
    const auto lock = Engine::FolderLock::For(folder);
    EXPECT_FALSE(lock->MayWrite());
    const std::string notice = lock->TakeNotice();
    EXPECT_NE(notice.find("cannot be locked"), std::string::npos) << notice;
    EXPECT_EQ(lock->TakeNotice(), "");
    EXPECT_EQ(lock->ScreenNotice(), "The data folder cannot be locked: nothing is saved.");
  }
  EXPECT_FALSE(std::filesystem::exists(dir / "made-through-the-link"));
}

TEST(FolderLock, OneCopyWritesAndTheOtherIsToldOnScreenToo) {
  TestSupport::TempDir dir;
  const auto mine = Engine::FolderLock::For(dir.Path());
  EXPECT_TRUE(mine->MayWrite());
  EXPECT_EQ(mine->ScreenNotice(), "");
  EXPECT_EQ(mine->TakeNotice(), "");

  TestSupport::TempDir other;
  TestSupport::LockHeldElsewhere elsewhere(other.Path());
  // Stops here if the lock is not held, as the refusals below would then prove nothing.
  ASSERT_TRUE(elsewhere.Held());
  const auto second = Engine::FolderLock::For(other.Path());
  EXPECT_FALSE(second->MayWrite());
  EXPECT_EQ(second->ScreenNotice(), "Another copy of the game is open: nothing is saved.");
}

}  // namespace
