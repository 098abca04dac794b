// The remote-configuration record: absent keys keep their defaults, wrong kinds fail.
#include <gtest/gtest.h>

#include "game/services/config_loader.h"

namespace {

// Hands ParseCloudGameData small JSON texts with the source name "configs" and checks the Result
// it returns: a decoded record, or one sentence that starts with that source name.
TEST(CloudGameData, AbsentKeysKeepTheirDefaults) {
  Engine::Result<Vesk::CloudGameData> empty = Vesk::ParseCloudGameData("{}", "configs");
  ASSERT_TRUE(empty.Ok()) << empty.Error();
  EXPECT_EQ(empty.Value(), Vesk::CloudGameData{});

  // Unknown keys ("Extra", "other") are ignored, and a partly given "android" object fills in just
  // what it has.
  Engine::Result<Vesk::CloudGameData> partial =
      Vesk::ParseCloudGameData(R"({"versions": 3, "android": {"AppId": "app", "Extra": 1}, "other": true})", "configs");
  ASSERT_TRUE(partial.Ok()) << partial.Error();
  EXPECT_EQ(partial.Value().versions, 3);
  EXPECT_EQ(partial.Value().countAds, 0);
  EXPECT_EQ(partial.Value().android,
            (Vesk::AdConfig{.AppId = "app", .BannerId = "", .InterstitialId = "", .RewardVideoId = ""}));
  EXPECT_EQ(partial.Value().ios, Vesk::AdConfig{});
}

// A key in the wrong case counts as unknown, so the record stays at its defaults instead of
// failing.
TEST(CloudGameData, KeysAreMatchedExactly) {
  Engine::Result<Vesk::CloudGameData> loaded = Vesk::ParseCloudGameData(R"({"Versions": 3, "countads": 9})", "configs");
  ASSERT_TRUE(loaded.Ok()) << loaded.Error();
  EXPECT_EQ(loaded.Value(), Vesk::CloudGameData{});
}

TEST(CloudGameData, AKeyOfTheWrongKindIsNamed) {
  EXPECT_EQ(Vesk::ParseCloudGameData(R"({"countAds": "3"})", "configs").Error(),
            "configs: field 'countAds' must be an integer.");
  EXPECT_EQ(Vesk::ParseCloudGameData(R"({"ios": {"BannerId": false}})", "configs").Error(),
            "configs: field 'ios.BannerId' must be a string.");
  // The text is 13 characters long, so column 14 is where the missing value should begin.
  EXPECT_EQ(Vesk::ParseCloudGameData("{\"versions\": ", "configs").Error(),
            "configs: is not valid JSON near line 1, column 14.");
}

}  // namespace
