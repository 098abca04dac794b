// Stored settings as components reach them: the platform's store once start-up
// hands it over, memory until then.
#include "game/framework/player_prefs.h"

#include <gtest/gtest.h>

#include "engine/files/stored_settings.h"

namespace FrameworkTests {
namespace {

using Vesk::PlayerPrefs;

TEST(PlayerPrefsTest, ReadsAndWritesTheStoreHandedOverAndMemoryOtherwise) {
  Engine::InMemorySettings platform;
  platform.SetInt("sound_option", 0);

  PlayerPrefs::Use(&platform);
  EXPECT_EQ(PlayerPrefs::GetInt("sound_option", 1), 0);
  EXPECT_EQ(PlayerPrefs::GetInt("absent", 7), 7);
  PlayerPrefs::SetInt("vibrate_option", 1);
  EXPECT_EQ(platform.GetInt("vibrate_option", -1), 1);

  PlayerPrefs::Use(nullptr);
  PlayerPrefs::SetInt("in_memory", 3);
  EXPECT_EQ(PlayerPrefs::GetInt("in_memory"), 3);
  EXPECT_EQ(platform.GetInt("in_memory", -1), -1) << "nothing reaches a store that was taken back";
}

}  // namespace
}  // namespace FrameworkTests
