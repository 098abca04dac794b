// What G answers from the configuration and the stored settings.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "engine/backend/device.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/files/stored_settings.h"
#include "game/services/c.h"
#include "game/services/config_loader.h"
#include "game/services/g.h"
#include "game/services/profile_service.h"
#include "stand_ins/ads/simulated_ad_network.h"
#include "stand_ins/games/local_games_services.h"
#include "support/started_services.h"
#include "support/temp_dir.h"
#include "tests/support/log_lines.h"

namespace {

// Gives each of the three lists one entry, so a theme built here can always be drawn from. Tests
// vary only the id and, to tell duplicates apart, the name.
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

// G and the log are static and outlive a test, so the fixture empties both before each one. The
// tests call init() or start() themselves, because several of them check what G answers without
// any start-up.
class Locator : public ::testing::Test {
 protected:
  void SetUp() override {
    G::Reset();
    Engine::Log::Clear();
  }
  // TearDown runs before the fixture's members are destroyed, so G is emptied while the settings
  // and device it was started with still exist.
  void TearDown() override { G::Reset(); }

  // Start-up as the game does it, on the fixture's data folder.
  void init(Vesk::ThemeConfig themes = {}) { start(_settings, std::move(themes)); }
  // Resets first so that one test can start the game several times without the earlier start
  // showing through. The routine is run to its end, so the profile is loaded on return. No outside
  // services are passed, so G has neither a leaderboard nor an ad service afterwards.
  void start(Engine::StoredSettings& settings, Vesk::ThemeConfig themes = {}) {
    G::Reset();
    TestSupport::RunToEnd(_world, G::Init({}, std::move(themes), settings, _device));
  }

  // Declared first, so the folder is there before the other members are built and goes only after
  // them.
  TestSupport::DataFolder _folder;
  Engine::World _world;
  Engine::InMemorySettings _settings;
  Engine::RecordingDevice _device;
};

// The two "ocean" entries differ only by name, which shows that the earlier one wins. "Forest" is
// there for the case check, and "oce" shows that a prefix is not a match.
TEST_F(Locator, GetThemeFindsTheFirstExactMatchAndNothingOtherwise) {
  init({.Default = "classic",
        .Themes = {theme("classic"), theme("ocean", "first"), theme("ocean", "second"), theme("Forest")}});

  ASSERT_NE(G::GetTheme("ocean"), nullptr);
  EXPECT_EQ(G::GetTheme("ocean")->Name, "first");
  // Compares addresses: the answer points into the catalogue that G holds and is not a copy.
  EXPECT_EQ(G::GetTheme("classic"), &G::ThemeConfig().Themes[0]);
  EXPECT_EQ(G::GetTheme("forest"), nullptr) << "ids are case-sensitive";
  EXPECT_EQ(G::GetTheme("oce"), nullptr);
  EXPECT_EQ(G::GetTheme(""), nullptr);
}

TEST_F(Locator, ThemeOrDefaultFallsBackToTheDefaultThenTheFirstTheme) {
  init({.Default = "classic", .Themes = {theme("neon"), theme("classic")}});
  EXPECT_EQ(G::ThemeOrDefault("neon").Id, "neon");
  EXPECT_EQ(G::ThemeOrDefault("removed-in-an-update").Id, "classic");

  // Now the default id matches nothing either, so the answer is entry 0, "neon", although
  // "classic" is in the list.
  init({.Default = "gone", .Themes = {theme("neon"), theme("classic")}});
  EXPECT_EQ(G::ThemeOrDefault("removed-in-an-update").Id, "neon");
}

// Drawn at every frame, so the replacement is said once for each id.
TEST_F(Locator, AReplacedThemeIsSaidOnceForEachId) {
  init({.Default = "classic", .Themes = {theme("classic")}});
  const auto said = [](const std::string& text) {
    return TestSupport::LogLinesSaying(text, Engine::LogLevel::Warning);
  };
  // Three frames with two missing ids make six replacements but only two lines. "classic" is in
  // the catalogue and adds none.
  for (int frame = 0; frame < 3; ++frame) {
    G::ThemeOrDefault("gone");
    G::ThemeOrDefault("also-gone");
    G::ThemeOrDefault("classic");
  }
  EXPECT_EQ(said("The theme \"gone\" is not in the theme catalogue; \"classic\" is drawn instead."), 1);
  EXPECT_EQ(said("The theme \"also-gone\" is not in the theme catalogue; \"classic\" is drawn instead."), 1);
  // The log was last cleared in SetUp, so this total also shows that start-up itself logged
  // nothing.
  EXPECT_EQ(Engine::Log::Entries().size(), 2u);
}

TEST_F(Locator, ThemeOrDefaultStillDrawsBeforeTheCatalogueIsLoaded) {
  // There is no init() here, so the catalogue is empty. A reference must still come back, and its
  // lists must hold something to draw with.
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

// Any positive number means on and everything else off, so 2 reads as true and -1 as false.
TEST_F(Locator, StoredVibrationChoiceIsReadAtStart) {
  for (auto [stored, expected] : {std::pair{0, false}, {1, true}, {2, true}, {-1, false}}) {
    // Has to come before init(), because the stored choice is read during start-up.
    _settings.SetInt("vibrate_option", stored);
    init();
    EXPECT_EQ(G::IsEnableViberate(), expected) << "stored " << stored;
  }
}

TEST_F(Locator, SwitchingVibrationStoresOneOrZeroAndGatesVibrate) {
  init();
  G::SetIsEnableViberate(false);
  // The switch never stores 7, so a key that was not written could not pass for 0 here or for 1
  // below.
  EXPECT_EQ(_settings.GetInt("vibrate_option", 7), 0);
  G::Vibrate();
  EXPECT_EQ(_device.VibrateCount(), 0);

  G::SetIsEnableViberate(true);
  EXPECT_EQ(_settings.GetInt("vibrate_option", 7), 1);
  G::Vibrate();
  EXPECT_EQ(_device.VibrateCount(), 1);
}

TEST_F(Locator, VibrationSwitchedOffStaysOffAfterARestart) {
  // Outlives both settings objects below, which share one path in it.
  TestSupport::TempDir dir;
  {
    Engine::FileSettings settings(dir / "settings");
    start(settings);
    G::SetIsEnableViberate(false);
    // Empties G before the settings object it was started with goes out of scope.
    G::Reset();
  }
  // A second object on the same path, so the choice can only have come from the file and not from
  // memory.
  Engine::FileSettings settings(dir / "settings");
  start(settings);
  EXPECT_FALSE(G::IsEnableViberate());
  G::Vibrate();
  EXPECT_EQ(_device.VibrateCount(), 0);
}

TEST_F(Locator, HasRatedOnlyForAPositiveStoredAnswer) {
  init();
  EXPECT_FALSE(G::HasRated()) << "never asked";
  for (auto [stored, expected] : {std::pair{0, false}, {-3, false}, {1, true}, {5, true}}) {
    // Written after init() with no restart in between: unlike the vibration choice, this answer is
    // looked up in the settings at each call.
    _settings.SetInt(C::SettingKeys::HasRated, stored);
    EXPECT_EQ(G::HasRated(), expected) << "stored " << stored;
  }
}

TEST_F(Locator, NothingIsAnsweredOrStoredBeforeStart) {
  EXPECT_FALSE(G::HasRated());
  EXPECT_EQ(G::GetTheme("classic"), nullptr);
  EXPECT_EQ(G::ProfileService(), nullptr);
  EXPECT_EQ(G::Leaderboard(), nullptr);
  EXPECT_EQ(G::AdService(), nullptr);
  G::SetIsEnableViberate(true);  // no settings yet: kept in memory only
  // Vibration is switched on, but G has not been given a device yet, so the call does nothing.
  G::Vibrate();
  EXPECT_EQ(_device.VibrateCount(), 0);
}

TEST_F(Locator, InitFromTheShippedAssetsFillsBothRecords) {
  // This form of Init reads the files first and can fail, so the routine comes wrapped in a result
  // that must be checked before Take().
  Engine::Result<Engine::Routine> init = G::Init(Vesk::DefaultAssetDir(), _settings, _device);
  ASSERT_TRUE(init.Ok()) << init.Error();
  TestSupport::RunToEnd(_world, init.Take());
  EXPECT_FALSE(G::Config().AndroidLeaderboardId.empty());
  // The default named in the shipped theme file must itself be one of the shipped themes.
  ASSERT_NE(G::GetTheme(G::ThemeConfig().Default), nullptr);
  EXPECT_TRUE(G::IsEnableViberate());
}

// The game config is a good copy and only the theme file is wrong, with a number as its id. The
// good record must not be kept either: G takes both or neither.
TEST_F(Locator, InitFromABrokenAssetDirectoryReportsAndLeavesGEmpty) {
  TestSupport::TempDir dir;
  std::filesystem::copy_file(Vesk::DefaultAssetDir() / Vesk::GameConfigFileName, dir / Vesk::GameConfigFileName);
  TestSupport::WriteText(dir / Vesk::ThemeConfigFileName, R"({"Default": "a", "Themes": [{"Id": 1}]})");

  const Engine::Result<Engine::Routine> init = G::Init(dir.Path(), _settings, _device);
  ASSERT_FALSE(init.Ok());
  EXPECT_EQ(init.Error(),
            (dir / Vesk::ThemeConfigFileName).string() + ": field 'Themes[0].Id' must be a non-empty string.");
  EXPECT_EQ(G::ProfileService(), nullptr);
  EXPECT_TRUE(G::Config().AndroidLeaderboardId.empty());
  EXPECT_TRUE(G::ThemeConfig().Themes.empty());
  // A new installation would answer true; false shows that start-up never got as far as the
  // settings.
  EXPECT_FALSE(G::IsEnableViberate());
}

// Each service is in G before its start-up runs, and start-up ends only once
// the profile is loaded; until then the profile refuses every change.
TEST_F(Locator, InitStoresTheProfileServiceFirstAndEndsWhenItIsLoaded) {
  // Started by hand instead of with RunToEnd, so that the state between two frames can be looked
  // at.
  const Engine::RoutineHandle init = _world.Routines().Start(G::Init({}, {}, _settings, _device), nullptr);
  ASSERT_TRUE(init.IsRunning()) << "the profile's start-up waits for the end of the frame";
  Vesk::ProfileService* profile = G::ProfileService();
  ASSERT_NE(profile, nullptr) << "stored before its start-up is waited for";
  EXPECT_FALSE(profile->Ready());
  profile->AddRuby(5);
  EXPECT_EQ(profile->Ruby(), 0);
  EXPECT_TRUE(Engine::Log::Contains(Engine::LogLevel::Error, "ProfileService.AddRuby was called before the profile"));
  // The frame limit turns a start-up that never ends into a failed check instead of a hang.
  for (int frame = 0; frame < 10 && init.IsRunning(); ++frame) _world.Frame(1.0 / 60);
  EXPECT_FALSE(init.IsRunning());
  EXPECT_TRUE(profile->Ready());
  profile->AddRuby(5);
  EXPECT_EQ(profile->Ruby(), 5);
  // No frame has run since the change, so the file does not depend on a later one.
  EXPECT_TRUE(std::filesystem::exists(_folder.SaveFile()));
}

// Over the outside services, the leaderboard comes only once the profile is
// loaded and the ad service only once the leaderboard has started; start-up
// ends with the ad service's. Without them, neither is made.
TEST_F(Locator, InitStartsTheProfileThenTheLeaderboardThenTheAdService) {
  Sdk::LocalGamesServices games(_folder.Path() / "scores.json");
  Sdk::SimulatedAdNetwork ads;
  const Engine::RoutineHandle started =
      _world.Routines().Start(G::Init({}, {}, _settings, _device, {.Games = &games, .Ads = &ads}), nullptr);
  // Frame numbers at which each thing was first seen, with -1 for not yet. The loop looks before
  // it runs a frame, so a number equals the frames already run.
  int leaderboardAt = -1, adsAt = -1, endedAt = -1;
  for (int frame = 0; frame < 20 && endedAt < 0; ++frame) {
    if (G::Leaderboard() && leaderboardAt < 0) {
      leaderboardAt = frame;
      EXPECT_TRUE(G::ProfileService()->Ready()) << "the profile is loaded before the leaderboard is made";
    }
    if (G::AdService() && adsAt < 0) adsAt = frame;
    if (!started.IsRunning()) endedAt = frame;
    _world.Frame(1.0 / 60);
  }
  ASSERT_GE(leaderboardAt, 0);
  ASSERT_GE(adsAt, 0);
  EXPECT_GT(adsAt, leaderboardAt) << "the leaderboard's start-up ends before the ad service is made";
  // Equality is allowed, since the ad service may be seen and start-up found ended in the same
  // pass.
  EXPECT_GE(endedAt, adsAt) << "start-up waits for the ad service's";

  // Starts again without outside services. The reset inside also makes G drop what was built over
  // the two locals before they are destroyed.
  init();
  EXPECT_EQ(G::Leaderboard(), nullptr);
  EXPECT_EQ(G::AdService(), nullptr);
}

// A test puts its own service in place for a while; the one G made comes back,
// and nothing points at the replacement once it is gone.
TEST_F(Locator, AnOverrideReplacesOneServiceAndPutsThePreviousBack) {
  init();
  Vesk::ProfileService* started = G::ProfileService();
  {
    G::Override<Vesk::ProfileService> replaced(std::make_unique<Vesk::ProfileService>());
    EXPECT_NE(G::ProfileService(), started);
    // The replacement's start-up was never run, so it is not ready; this tells it from the started
    // one.
    EXPECT_FALSE(G::ProfileService()->Ready());
    {
      // Overrides nest, and null is a replacement like any other: it hides the service until the
      // scope ends.
      G::Override<Vesk::ProfileService> none(nullptr);
      EXPECT_EQ(G::ProfileService(), nullptr);
    }
    EXPECT_NE(G::ProfileService(), nullptr);
  }
  EXPECT_EQ(G::ProfileService(), started);
  EXPECT_TRUE(started->Ready());
}

// The counter is a plain static that anyone can write, so Reset has to set it back along with the
// services.
TEST_F(Locator, GameOverCounterStartsAtZero) {
  G::GameOverCounter = 3;
  G::Reset();
  EXPECT_EQ(G::GameOverCounter, 0);
}

}  // namespace
