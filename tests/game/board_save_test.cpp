/*
 * Saves a board through a profile service kept in a temporary directory, then loads it back into
 * the grid. The fixture attaches the service to G, and attaching again plays a restart: a new
 * service on the same path knows only what was written to disk.
 */
#include "support/board_fixture.h"
#include "support/temp_dir.h"

#include "game/services/g.h"
#include "game/services/profile_service.h"

namespace Testing {
namespace {

class SavedBoard : public BoardFixture {
 protected:
  SavedBoard() { Attach(); }
  // Runs before the members are destroyed, so G gives up its raw pointer while the profile still
  // exists.
  ~SavedBoard() override { G::AttachServices(nullptr, nullptr, nullptr); }
  void Attach() {
    profile = std::make_unique<Vesk::ProfileService>(dir / "save");
    profile->Load();
    G::AttachServices(profile.get(), nullptr, nullptr);
  }
  TestSupport::TempDir dir;
  std::unique_ptr<Vesk::ProfileService> profile;
};

TEST_F(SavedBoard, ABoardSavedAndReadBackAfterARestartIsTheSameBoard) {
  Place({{2, 0, 8}, {2, 1, 64}, {0, 0, 2}});
  grid->Root->transform().SetLocalPosition({0.3f, 1.7f, 0});
  profile->SaveGrid(*grid, 77);
  std::vector<Slot> saved = Board();

  Attach();  // a new process reading the same file
  ASSERT_TRUE(profile->HasSaved());
  EXPECT_EQ(profile->SavedData()->Score, 77);
  // Cleared first, so that tiles left from before the save cannot make the comparison pass.
  grid->DoReset();
  grid->Load();
  EXPECT_EQ(Board(), saved);
  EXPECT_EQ(grid->Root->transform().LocalPosition(), (Engine::Vector3{0.3f, 1.7f, 0}));
  EXPECT_TRUE(AllAtRest());
}

TEST_F(SavedBoard, LoadWithoutASavedRunChangesNothing) {
  Place({{1, 0, 4}});
  Engine::Vector3 root = grid->Root->transform().LocalPosition();
  grid->Load();
  EXPECT_EQ(Board(), (std::vector<Slot>{{1, 0, 4}}));
  EXPECT_EQ(grid->Root->transform().LocalPosition(), root);
}

TEST_F(SavedBoard, AnEmptyBoardStillCountsAsASavedRun) {
  profile->SaveGrid(*grid, 0);
  EXPECT_TRUE(profile->HasSaved());
  ASSERT_NE(profile->Numbers(), nullptr);
  EXPECT_TRUE(profile->Numbers()->empty());
}

}  // namespace
}  // namespace Testing
