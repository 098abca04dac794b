// What G answers from the configuration and the stored settings.
#include <gtest/gtest.h>

#include "engine/platform/device.h"
#include "engine/platform/stored_settings.h"
#include "game/services/c.h"
#include "game/services/config_loader.h"
#include "game/services/g.h"
#include "support/temp_dir.h"

namespace {

// Only the id and name matter to these tests. Each list gets one entry so that none is empty.
Data::Theme theme(std::string id, std::string name = "") {
  return {.Id = std::move(id),
          .Name = std::move(name),
          .Price = 0,
          .Colors = {Data::Color{}},
          .Sprites = {"block"},
          .TextColors = {Data::Color{}},
          .BackgroundColor = {},
          .BackgroundSprite = "background",
          .Thumbnail = "thumbnail"};
}

// G keeps its state for the whole process, so it is reset on both sides of each test and nothing
// leaks into the next.
class Locator : public ::testing::Test {
 protected:
  void SetUp() override { G::Reset(); }
  void TearDown() override { G::Reset(); }

  void init(Vesk::ThemeConfig themes = {}) { G::InitConfig({}, std::move(themes), _settings, _device); }

  Engine::InMemorySettings _settings;
  Engine::RecordingDevice _device;
};

TEST_F(Locator, GetThemeFindsTheFirstExactMatchAndNothingOtherwise) {
  init({.Default = "classic",
        .Themes = {theme("classic"), theme("ocean", "first"), theme("ocean", "second"), theme("Forest")}});

  ASSERT_NE(G::GetTheme("ocean"), nullptr);
  EXPECT_EQ(G::GetTheme("ocean")->Name, "first");
  // Compares addresses: the answer points into the catalogue itself and is not a copy.
  EXPECT_EQ(G::GetTheme("classic"), &G::ThemeConfig().Themes[0]);
  EXPECT_EQ(G::GetTheme("forest"), nullptr) << "ids are case-sensitive";
  EXPECT_EQ(G::GetTheme("oce"), nullptr);
  EXPECT_EQ(G::GetTheme(""), nullptr);
}

// The order is exact id, then Default, then the first in the list. With Default "gone" matching
// nothing, "neon" wins by position although "classic" is there too.
TEST_F(Locator, ThemeOrDefaultFallsBackToTheDefaultThenTheFirstTheme) {
  init({.Default = "classic", .Themes = {theme("neon"), theme("classic")}});
  EXPECT_EQ(G::ThemeOrDefault("neon").Id, "neon");
  EXPECT_EQ(G::ThemeOrDefault("removed-in-an-update").Id, "classic");

  G::Reset();
  init({.Default = "gone", .Themes = {theme("neon"), theme("classic")}});
  EXPECT_EQ(G::ThemeOrDefault("removed-in-an-update").Id, "neon");
}

// Nothing has been initialised, yet a reference has to refer to something, so a built-in theme
// answers, with at least one entry in each list.
TEST_F(Locator, ThemeOrDefaultStillDrawsBeforeTheCatalogueIsLoaded) {
  const Data::Theme& plain = G::ThemeOrDefault("classic");
  EXPECT_FALSE(plain.Colors.empty());
  EXPECT_FALSE(plain.Sprites.empty());
  EXPECT_FALSE(plain.TextColors.empty());
}

TEST_F(Locator, VibrationIsOnForANewInstallation) {
  init();
  EXPECT_TRUE(G::IsEnableViberate());
  G::Vibrate();
  EXPECT_EQ(_device.VibrateCount(), 1);
}

TEST_F(Locator, StoredVibrationChoiceIsReadAtStart) {
  // Anything above zero counts as on. Each pass calls init again, because the stored choice is
  // taken up at that point.
  for (auto [stored, expected] : {std::pair{0, false}, {1, true}, {2, true}, {-1, false}}) {
    _settings.SetInt("vibrate_option", stored);
    init();
    EXPECT_EQ(G::IsEnableViberate(), expected) << "stored " << stored;
  }
}

TEST_F(Locator, SwitchingVibrationStoresOneOrZeroAndGatesVibrate) {
  init();
  G::SetIsEnableViberate(false);
  // The fallback of 7 tells a stored 0 from a missing key.
  EXPECT_EQ(_settings.GetInt("vibrate_option", 7), 0);
  G::Vibrate();
  EXPECT_EQ(_device.VibrateCount(), 0);

  G::SetIsEnableViberate(true);
  EXPECT_EQ(_settings.GetInt("vibrate_option", 7), 1);
  G::Vibrate();
  EXPECT_EQ(_device.VibrateCount(), 1);
}

TEST_F(Locator, VibrationSwitchedOffStaysOffAfterARestart) {
  TestSupport::TempDir dir;
  {
    Engine::FileSettings settings(dir / "settings");
    G::InitConfig({}, {}, settings, _device);
    G::SetIsEnableViberate(false);
    // G goes on using the settings after InitConfig returns, so it is reset before `settings` is
    // destroyed at the closing brace. The second FileSettings then learns the choice from the file
    // alone.
    G::Reset();
  }
  Engine::FileSettings settings(dir / "settings");
  G::InitConfig({}, {}, settings, _device);
  EXPECT_FALSE(G::IsEnableViberate());
  G::Vibrate();
  EXPECT_EQ(_device.VibrateCount(), 0);
}

TEST_F(Locator, HasRatedOnlyForAPositiveStoredAnswer) {
  init();
  EXPECT_FALSE(G::HasRated()) << "never asked";
  for (auto [stored, expected] : {std::pair{0, false}, {-3, false}, {1, true}, {5, true}}) {
    // There is no new init between values: the answer comes from the settings at each call, unlike
    // the vibration choice.
    _settings.SetInt(C::SettingKeys::HasRated, stored);
    EXPECT_EQ(G::HasRated(), expected) << "stored " << stored;
  }
}

// init is not called, so G has neither the settings nor the device of the fixture, and Vibrate has
// nothing to reach even with the switch on.
TEST_F(Locator, NothingIsAnsweredOrStoredBeforeStart) {
  EXPECT_FALSE(G::HasRated());
  EXPECT_EQ(G::GetTheme("classic"), nullptr);
  EXPECT_EQ(G::ProfileService(), nullptr);
  EXPECT_EQ(G::Leaderboard(), nullptr);
  EXPECT_EQ(G::AdService(), nullptr);
  G::SetIsEnableViberate(true);  // no settings yet: kept in memory only
  G::Vibrate();
  EXPECT_EQ(_device.VibrateCount(), 0);
}

TEST_F(Locator, InitConfigFromTheShippedAssetsFillsBothRecords) {
  // An empty optional means success; otherwise it holds the message.
  std::optional<std::string> error = G::InitConfig(Vesk::DefaultAssetDir(), _settings, _device);
  ASSERT_FALSE(error) << *error;
  EXPECT_FALSE(G::Config().AndroidLeaderboardId.empty());
  ASSERT_NE(G::GetTheme(G::ThemeConfig().Default), nullptr);
  EXPECT_TRUE(G::IsEnableViberate());
}

TEST_F(Locator, InitConfigFromABrokenAssetDirectoryReportsAndLeavesGEmpty) {
  TestSupport::TempDir dir;
  // The game configuration is a good copy and only the theme file is broken, by an Id that is a
  // number. This shows that one bad file is enough to fail the whole start.
  std::filesystem::copy_file(Vesk::DefaultAssetDir() / Vesk::GameConfigFileName, dir / Vesk::GameConfigFileName);
  TestSupport::WriteText(dir / Vesk::ThemeConfigFileName, R"({"Default": "a", "Themes": [{"Id": 1}]})");

  std::optional<std::string> error = G::InitConfig(dir.Path(), _settings, _device);
  ASSERT_TRUE(error);
  EXPECT_EQ(*error, (dir / Vesk::ThemeConfigFileName).string() + ": field 'Themes[0].Id' must be a non-empty string.");
  // The game configuration was readable, but it is not kept either: both records are filled or
  // neither is. Vibration stays off too, where a successful start on empty settings would turn it
  // on.
  EXPECT_TRUE(G::Config().AndroidLeaderboardId.empty());
  EXPECT_TRUE(G::ThemeConfig().Themes.empty());
  EXPECT_FALSE(G::IsEnableViberate());
}

TEST_F(Locator, GameOverCounterStartsAtZero) {
  // The counter belongs to G and not to a test, so only Reset brings it back to zero.
  G::GameOverCounter = 3;
  G::Reset();
  EXPECT_EQ(G::GameOverCounter, 0);
}

}  // namespace
