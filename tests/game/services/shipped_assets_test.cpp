// The configuration the game ships with loads and holds what the game relies on.
#include <gtest/gtest.h>

#include <set>

#include "game/services/config_loader.h"

namespace {

TEST(ShippedAssets, GameConfigLoadsWithEveryIdentifierFilledIn) {
  Engine::Result<Vesk::GameConfig> loaded = Vesk::LoadGameConfig(Vesk::DefaultAssetDir());
  // A failed load ends the test here with its error printed, so no value is read from a failed
  // result.
  ASSERT_TRUE(loaded.Ok()) << loaded.Error();
  const Vesk::GameConfig& config = loaded.Value();
  EXPECT_FALSE(config.AndroidLeaderboardId.empty());
  // Both platforms need their own full set of ad ids, while the leaderboard id is checked for
  // Android alone.
  for (const Vesk::AdConfig* ads : {&config.GameData.Android, &config.GameData.iOS}) {
    EXPECT_FALSE(ads->AppId.empty());
    EXPECT_FALSE(ads->BannerId.empty());
    EXPECT_FALSE(ads->InterstitialId.empty());
    EXPECT_FALSE(ads->RewardVideoId.empty());
  }
}

TEST(ShippedAssets, ThemeCatalogueGivesEveryStepItsOwnLookAndAFreeDefault) {
  Engine::Result<Vesk::ThemeConfig> loaded = Vesk::LoadThemeConfig(Vesk::DefaultAssetDir());
  ASSERT_TRUE(loaded.Ok()) << loaded.Error();
  const Vesk::ThemeConfig& config = loaded.Value();

  EXPECT_GE(config.Themes.size(), 4u);
  std::set<std::string> ids;
  for (const Data::Theme& theme : config.Themes) {
    SCOPED_TRACE(theme.Id);
    // The insert reports false when the id is already in the set, so a repeated id fails at its
    // second theme.
    EXPECT_TRUE(ids.insert(theme.Id).second) << "ids are unique";
    // Nine steps, 2 to 512, each with its own entry.
    EXPECT_GE(theme.Colors.size(), 9u);
    EXPECT_GE(theme.Sprites.size(), 9u);
    EXPECT_GE(theme.TextColors.size(), 9u);
    EXPECT_FALSE(theme.Name.empty());
    // Only the default may cost nothing: a price of 0 on another theme fails here.
    if (theme.Id == config.Default) {
      EXPECT_EQ(theme.Price, 0);
    } else {
      EXPECT_GT(theme.Price, 0);
    }
  }
  // Without this, a default id matching no theme would slip through whenever every theme had a
  // price above 0.
  EXPECT_TRUE(ids.count(config.Default));
}

}  // namespace
