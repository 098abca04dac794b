// A copy of the game that saves nothing in its data folder (another copy holds it)
// says so on screen once, as a toast over the menu, not only in the log.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/render/png.h"
#include "game/framework/scene_manager.h"
#include "session_fixture.h"
#include "stand_ins/stand_ins.h"
#include "support/lock_held_elsewhere.h"

namespace {

// Pixels that differ between two frames of the same size.
int Differing(const Engine::Bitmap& a, const Engine::Bitmap& b) {
  int count = 0;
  for (size_t i = 0; i < a.pixels.size() && i < b.pixels.size(); ++i) {
    const Engine::Rgba8 p = a.pixels[i], q = b.pixels[i];
    count += (std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b)) > 24 ? 1 : 0;
  }
  return count;
}

class DataFolderNoticeTest : public TestSupport::SessionTest {
 protected:
  // The frames from the hand-over to the menu on, of a game on a free folder or a held one.
  std::vector<Engine::Bitmap> MenuFrames(bool held, int count) {
    std::unique_ptr<TestSupport::LockHeldElsewhere> other;
    if (held) {
      other = std::make_unique<TestSupport::LockHeldElsewhere>(temp / "data");
      EXPECT_TRUE(other->Held());
    }
    std::vector<Engine::Bitmap> frames;
    if (!StartGame()) return frames;
    EXPECT_EQ(booted, "Menu");
    for (int i = 0; i < count; ++i) {
      app->RunFrames(1);
      frames.push_back(*app->ScreenPixels());
    }
    EXPECT_EQ(app->StandIns().PendingNotice(), "");
    session.reset();
    app.reset();
    return frames;
  }
};

TEST_F(DataFolderNoticeTest, TheToastShowsOnceOverTheMenuAndGoes) {
  // The toast's whole time and the menu's own motion settled, then a second more.
  const int kGone = static_cast<int>(
      std::ceil((2 * Vesk::SceneManager::kToastFadeTime + Vesk::SceneManager::kToastHoldTime + 0.5f) * 60));
  const int kFrames = kGone + 60;
  const std::vector<Engine::Bitmap> free = MenuFrames(false, kFrames);
  const std::vector<Engine::Bitmap> held = MenuFrames(true, kFrames);
  ASSERT_EQ(free.size(), static_cast<size_t>(kFrames));
  ASSERT_EQ(held.size(), static_cast<size_t>(kFrames));
  std::vector<int> differing;
  for (int i = 0; i < kFrames; ++i) differing.push_back(Differing(free[i], held[i]));
  // Shown in full for a while: a band across the screen's width.
  const int widest = *std::max_element(differing.begin(), differing.end());
  EXPECT_GT(widest, 540 * 40) << "the toast is not on screen";
  // Then gone, and not shown again.
  for (int i = kGone; i < kFrames; ++i) EXPECT_EQ(differing[i], 0) << "frame " << i;
  // Kept to look at; the checks above do not need it.
  static_cast<void>(
      Engine::WritePng(held[20], (std::filesystem::path(testing::TempDir()) / "upshot-notice-toast.png").string()));
}

}  // namespace
