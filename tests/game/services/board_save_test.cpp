#include "support/started_services.h"
#include "support/temp_dir.h"
#include "tests/game/support/board_fixture.h"

#include "game/services/g.h"
#include "game/services/profile_service.h"

namespace Testing {
namespace {

// The services started through G.Init, as the game starts them, on a
// temporary data folder; Attach restarts them as a new process would.
class SavedBoard : public BoardFixture {
 protected:
  SavedBoard() : services(world, settings, device) { profile = G::ProfileService(); }
  void Attach() {
    services.Restart();
    profile = G::ProfileService();
  }
  TestSupport::DataFolder folder;
  Engine::InMemorySettings settings;
  Engine::RecordingDevice device;
  TestSupport::StartedServices services;
  Vesk::ProfileService* profile = nullptr;
};

TEST_F(SavedBoard, ABoardSavedAndReadBackAfterARestartIsTheSameBoard) {
  Place({{2, 0, 8}, {2, 1, 64}, {0, 0, 2}});
  grid->Root->transform().SetLocalPosition({0.3f, 1.7f, 0});
  profile->SaveGrid(*grid, 77);
  std::vector<Slot> saved = Board();

  Attach();  // a new process reading the same file
  ASSERT_TRUE(profile->HasSaved());
  EXPECT_EQ(profile->SavedData()->Score, 77);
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
  ASSERT_TRUE(profile->Numbers().has_value());
  EXPECT_TRUE(profile->Numbers()->empty());
}

}  // namespace
}  // namespace Testing
