// A broken or missing configuration asset gives one sentence naming the file and the
// field at fault, and never a partly filled record.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include <nlohmann/json.hpp>

#include "game/services/config_loader.h"
#include "support/temp_dir.h"

namespace {

using Json = nlohmann::json;
using TestSupport::TempDir;
using TestSupport::WriteText;

// Starts from small valid documents, damages a copy through a BrokenCase, writes it to a temporary
// folder under the name the loader looks for, and compares the loader's entire error with the file
// path plus the expected sentence. Malformed JSON takes a separate route with raw text, since a
// Json value cannot hold it. The closing tests load the undamaged documents, which shows that the
// errors in the other tests come from the damage and not from the starting point.
const Json SmallThemeConfig = Json::parse(R"({
  "Default": "plain",
  "Themes": [
    {"Id": "plain", "Name": "Plain", "Price": 0, "Colors": ["#FFFFFF"], "Sprites": ["plain/block"],
     "TextColors": ["#000000"], "BackgroundColor": "#101010", "BackgroundSprite": "plain/background",
     "Thumbnail": "plain/thumbnail"},
    {"Id": "dark", "Name": "Dark", "Price": 10, "Colors": ["#222222", "#333333"], "Sprites": ["dark/block"],
     "TextColors": ["#FFFFFF"], "BackgroundColor": "#000000CC", "BackgroundSprite": "dark/background",
     "Thumbnail": "dark/thumbnail"}
  ]
})");

// Used for all four advertising records in the document below, so a test that must tell them apart
// has to change one first.
const Json SmallAds = Json::parse(R"({"AppId": "app", "BannerId": "banner", "InterstitialId": "inter",
                                      "RewardVideoId": "reward"})");
// Must stay below SmallAds, because objects in one source file are initialised in the order they
// are defined. The nested braces become JSON objects because each inner list is a pair that starts
// with a string.
const Json SmallGameConfig = {
    {"GameData",
     {{"cloudGameDatas", {{"versions", 0}, {"countAds", 3}, {"android", SmallAds}, {"ios", SmallAds}}},
      {"Android", SmallAds},
      {"iOS", SmallAds}}},
    {"iOSLeaderboardId", "ios.board"},
    {"iOSAppId", "123"},
    {"AndroidLeaderboardId", "android.board"}};

struct BrokenCase {
  // Becomes the last part of the test's name, so it must be unique within its suite and made of
  // letters, digits or underscores.
  const char* Name;
  // Changes the document in place, before it is written to disk.
  std::function<void(Json&)> Break;
  const char* Problem;  // what follows "<file>: "
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in a failure,
// where it would otherwise dump the bytes of the struct.
void PrintTo(const BrokenCase& testCase, std::ostream* out) { *out << testCase.Name; }

// Makes a step that replaces the value at a JSON pointer, or adds it if the last key is absent.
// For example, "/Themes/1/Price" reaches the price of the second theme. The value is captured by
// copy because the step runs long after this call; the pointer text is not copied, so it should be
// a string literal.
auto set(const char* pointer, Json value) {
  return [pointer, value](Json& document) { document[Json::json_pointer(pointer)] = value; };
}

// Makes a step that removes a member. A member is erased through its parent, so the path is split:
// "/Themes/1/Id" gives the parent "/Themes/1" and the key "Id". The last part must be the key of
// an object, not a list index.
auto erase(const char* pointer) {
  return [pointer](Json& document) {
    Json::json_pointer at(pointer);
    document[at.parent_pointer()].erase(at.back());
  };
}

class AssetDir : public ::testing::Test {
 protected:
  // Returns the full path as text, because the loader's errors begin with it.
  std::string write(const char* fileName, const std::string& text) {
    WriteText(_dir / fileName, text);
    return (_dir / fileName).string();
  }
  TempDir _dir;
};

// WithParamInterface adds the parameter alone; TestWithParam would bring in a second
// ::testing::Test base beside the one from AssetDir.
class BrokenThemeConfig : public AssetDir, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenThemeConfig, NamesTheFileAndTheField) {
  // Works on a copy, as the constant is shared by all the cases.
  Json document = SmallThemeConfig;
  GetParam().Break(document);
  std::string file = write(Vesk::ThemeConfigFileName, document.dump(2));

  // The loader is given the folder and finds the file by its fixed name, so the text must be
  // written under that same name.
  Engine::Result<Vesk::ThemeConfig> loaded = Vesk::LoadThemeConfig(_dir.Path());
  EXPECT_FALSE(loaded.Ok());
  EXPECT_EQ(loaded.Error(), file + ": " + GetParam().Problem);
}

const char* const ColourProblem = "must be a colour written as \"#RRGGBB\" or \"#RRGGBBAA\".";

// Paths in the errors count list entries from zero, so 'Themes[1]' is the second theme. A missing
// field and a field of the wrong kind get different sentences, and null counts as the wrong kind.
// The default theme is matched by Id with case respected: "Plain" does not find "plain". A price
// may be at most 2147483647, the largest signed 32-bit value, so 3000000000 is refused as too
// large and not wrapped to a negative number.
INSTANTIATE_TEST_SUITE_P(
    Config, BrokenThemeConfig,
    ::testing::Values(
        BrokenCase{"DefaultMissing", erase("/Default"), "field 'Default' is missing."},
        BrokenCase{"DefaultNotText", set("/Default", 5), "field 'Default' must be a non-empty string."},
        BrokenCase{"DefaultEmpty", set("/Default", ""), "field 'Default' must be a non-empty string."},
        BrokenCase{"DefaultNotListed", set("/Default", "gold"),
                   "field 'Default' names the theme 'gold', which is not in 'Themes'."},
        BrokenCase{"DefaultCaseDiffers", set("/Default", "Plain"),
                   "field 'Default' names the theme 'Plain', which is not in 'Themes'."},
        BrokenCase{"ThemesMissing", erase("/Themes"), "field 'Themes' is missing."},
        BrokenCase{"ThemesNotList", set("/Themes", Json::object()), "field 'Themes' must be a list."},
        BrokenCase{"ThemesEmpty", set("/Themes", Json::array()),
                   "field 'Themes' must be a list with at least one entry."},
        BrokenCase{"ThemeNotObject", set("/Themes/1", "dark"), "field 'Themes[1]' must be an object."},
        BrokenCase{"IdMissing", erase("/Themes/1/Id"), "field 'Themes[1].Id' is missing."},
        BrokenCase{"IdEmpty", set("/Themes/1/Id", ""), "field 'Themes[1].Id' must be a non-empty string."},
        BrokenCase{"NameNull", set("/Themes/1/Name", nullptr), "field 'Themes[1].Name' must be a non-empty string."},
        BrokenCase{"PriceNegative", set("/Themes/1/Price", -1),
                   "field 'Themes[1].Price' must be a non-negative integer."},
        BrokenCase{"PriceFraction", set("/Themes/1/Price", 2.5),
                   "field 'Themes[1].Price' must be a non-negative integer."},
        BrokenCase{"PriceAsText", set("/Themes/1/Price", "10"),
                   "field 'Themes[1].Price' must be a non-negative integer."},
        BrokenCase{"PriceTooLarge", set("/Themes/1/Price", 3000000000u),
                   "field 'Themes[1].Price' is too large (at most 2147483647)."},
        BrokenCase{"ColorsEmpty", set("/Themes/1/Colors", Json::array()),
                   "field 'Themes[1].Colors' must be a list with at least one entry."},
        BrokenCase{"ColorsNotList", set("/Themes/1/Colors", "#FFFFFF"), "field 'Themes[1].Colors' must be a list."},
        BrokenCase{"ColourByName", set("/Themes/1/Colors/1", "red"),
                   "field 'Themes[1].Colors[1]' must be a colour written as \"#RRGGBB\" or \"#RRGGBBAA\"."},
        BrokenCase{"TextColourAsNumber", set("/Themes/0/TextColors/0", 0xFFFFFF),
                   "field 'Themes[0].TextColors[0]' must be a colour written as \"#RRGGBB\" or \"#RRGGBBAA\"."},
        BrokenCase{"SpritesMissing", erase("/Themes/0/Sprites"), "field 'Themes[0].Sprites' is missing."},
        BrokenCase{"SpriteUnnamed", set("/Themes/0/Sprites/0", ""),
                   "field 'Themes[0].Sprites[0]' must be a non-empty string."},
        BrokenCase{"BackgroundColourShort", set("/Themes/0/BackgroundColor", "#FFF"),
                   "field 'Themes[0].BackgroundColor' must be a colour written as \"#RRGGBB\" or \"#RRGGBBAA\"."},
        BrokenCase{"BackgroundSpriteMissing", erase("/Themes/0/BackgroundSprite"),
                   "field 'Themes[0].BackgroundSprite' is missing."},
        BrokenCase{"ThumbnailMissing", erase("/Themes/1/Thumbnail"), "field 'Themes[1].Thumbnail' is missing."},
        BrokenCase{"FirstProblemIsTheOneNamed",
                   [](Json& document) {
                     // The second theme is damaged first and the first theme second, yet the error
                     // names the first: problems are reported in the order of the list, one at a
                     // time.
                     document["Themes"][1]["Price"] = -1;
                     document["Themes"][0].erase("Id");
                   },
                   "field 'Themes[0].Id' is missing."}),
    [](const auto& testCase) { return std::string(testCase.param.Name); });

class BrokenGameConfig : public AssetDir, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenGameConfig, NamesTheFileAndTheField) {
  Json document = SmallGameConfig;
  GetParam().Break(document);
  std::string file = write(Vesk::GameConfigFileName, document.dump(2));

  Engine::Result<Vesk::GameConfig> loaded = Vesk::LoadGameConfig(_dir.Path());
  EXPECT_FALSE(loaded.Ok());
  EXPECT_EQ(loaded.Error(), file + ": " + GetParam().Problem);
}

// These ids have to be strings, but unlike the theme texts they are not required to be non-empty.
// Nested fields are named by their dotted path from the top of the document. The fallback record
// under 'cloudGameDatas' is checked as strictly as the rest when it is present.
INSTANTIATE_TEST_SUITE_P(
    Config, BrokenGameConfig,
    ::testing::Values(
        BrokenCase{"GameDataMissing", erase("/GameData"), "field 'GameData' is missing."},
        BrokenCase{"GameDataNotObject", set("/GameData", Json::array()), "field 'GameData' must be an object."},
        BrokenCase{"AndroidAdsMissing", erase("/GameData/Android"), "field 'GameData.Android' is missing."},
        BrokenCase{"RewardVideoIdMissing", erase("/GameData/Android/RewardVideoId"),
                   "field 'GameData.Android.RewardVideoId' is missing."},
        BrokenCase{"BannerIdNotText", set("/GameData/iOS/BannerId", 7),
                   "field 'GameData.iOS.BannerId' must be a string."},
        BrokenCase{"CloudVersionAsText", set("/GameData/cloudGameDatas/versions", "1"),
                   "field 'GameData.cloudGameDatas.versions' must be an integer."},
        BrokenCase{"CloudAdsNotObject", set("/GameData/cloudGameDatas/android", 3),
                   "field 'GameData.cloudGameDatas.android' must be an object."},
        BrokenCase{"LeaderboardIdMissing", erase("/AndroidLeaderboardId"), "field 'AndroidLeaderboardId' is missing."},
        BrokenCase{"AppIdNotText", set("/iOSAppId", 123), "field 'iOSAppId' must be a string."}),
    [](const auto& testCase) { return std::string(testCase.param.Name); });

struct SyntaxCase {
  const char* Name;
  // Written to the file as it stands, without passing through the JSON library.
  const char* Text;
  const char* Problem;
};

void PrintTo(const SyntaxCase& testCase, std::ostream* out) { *out << testCase.Name; }

class UnreadableThemeConfig : public AssetDir, public ::testing::WithParamInterface<SyntaxCase> {};

TEST_P(UnreadableThemeConfig, SaysWhereTheTextStopsBeingJson) {
  std::string file = write(Vesk::ThemeConfigFileName, GetParam().Text);
  EXPECT_EQ(Vesk::LoadThemeConfig(_dir.Path()).Error(), file + ": " + GetParam().Problem);
}

INSTANTIATE_TEST_SUITE_P(
    Config, UnreadableThemeConfig,
    ::testing::Values(SyntaxCase{"Empty", "", "is not valid JSON near line 1, column 1."},
                      SyntaxCase{"Unclosed", "{\n  \"Default\": \"a\",\n  \"Themes\": [\n}",
                                 "is not valid JSON near line 4, column 1."},
                      SyntaxCase{"TrailingComma", "{\"Default\": \"a\",}", "is not valid JSON near line 1, column 17."},
                      SyntaxCase{"Comment", "// themes\n{}", "is not valid JSON near line 1, column 1."},
                      SyntaxCase{"TopLevelList", "[1, 2]", "the top level must be a JSON object."},
                      SyntaxCase{"TopLevelNull", "null", "the top level must be a JSON object."}),
    [](const auto& testCase) { return std::string(testCase.param.Name); });

TEST_F(AssetDir, AMissingAssetIsNamed) {
  // The file names are spelled out here instead of using the constants, so a change to a
  // constant's value makes this test fail.
  EXPECT_EQ(Vesk::LoadThemeConfig(_dir.Path()).Error(),
            (_dir / "theme_config.json").string() + ": the file does not exist.");
  EXPECT_EQ(Vesk::LoadGameConfig(_dir.Path()).Error(),
            (_dir / "game_config.json").string() + ": the file does not exist.");
  // Has to come after the check for a missing file, since it puts a folder at that same path. A
  // folder gets its own sentence instead of being reported as missing.
  std::filesystem::create_directory(_dir / "game_config.json");
  EXPECT_EQ(Vesk::LoadGameConfig(_dir.Path()).Error(),
            (_dir / "game_config.json").string() + ": is a folder, not a file.");
}

TEST_F(AssetDir, SmallValidAssetsLoadEveryField) {
  write(Vesk::ThemeConfigFileName, SmallThemeConfig.dump());
  Engine::Result<Vesk::ThemeConfig> themes = Vesk::LoadThemeConfig(_dir.Path());
  ASSERT_TRUE(themes.Ok()) << themes.Error();
  ASSERT_EQ(themes.Value().Themes.size(), 2u);
  const Data::Theme& dark = themes.Value().Themes[1];
  EXPECT_EQ(themes.Value().Default, "plain");
  // Each pair of hex digits is divided by 255: 0x22 is 34, which gives about 0.133. Six digits
  // mean an alpha of 1, while the eight digits of "#000000CC" give an alpha of 204 / 255 = 0.8.
  EXPECT_EQ(dark, (Data::Theme{.Id = "dark",
                               .Name = "Dark",
                               .Price = 10,
                               .Colors = {{0x22 / 255.0f, 0x22 / 255.0f, 0x22 / 255.0f, 1},
                                          {0x33 / 255.0f, 0x33 / 255.0f, 0x33 / 255.0f, 1}},
                               .Sprites = {"dark/block"},
                               .TextColors = {{1, 1, 1, 1}},
                               .BackgroundColor = {0, 0, 0, 0xCC / 255.0f},
                               .BackgroundSprite = "dark/background",
                               .Thumbnail = "dark/thumbnail"}));

  Json gameConfig = SmallGameConfig;
  // The advertising records start out identical, so one of them is changed to show that Android
  // and iOS are not mixed up: iOS must still have "banner" below.
  gameConfig["GameData"]["Android"]["BannerId"] = "android-banner";
  // Changed from 0, which is also the default, so that reading it from the file can be told from
  // leaving it unset.
  gameConfig["GameData"]["cloudGameDatas"]["versions"] = 4;
  write(Vesk::GameConfigFileName, gameConfig.dump());
  Engine::Result<Vesk::GameConfig> game = Vesk::LoadGameConfig(_dir.Path());
  ASSERT_TRUE(game.Ok()) << game.Error();
  EXPECT_EQ(game.Value().GameData.Android.BannerId, "android-banner");
  EXPECT_EQ(game.Value().GameData.iOS, (Vesk::AdConfig{"app", "banner", "inter", "reward"}));
  EXPECT_EQ(game.Value().GameData.cloudGameDatas.versions, 4);
  EXPECT_EQ(game.Value().GameData.cloudGameDatas.countAds, 3);
  EXPECT_EQ(game.Value().AndroidLeaderboardId, "android.board");
  EXPECT_EQ(game.Value().iOSLeaderboardId, "ios.board");
  EXPECT_EQ(game.Value().iOSAppId, "123");
}

// Most other fields in these documents are errors when missing, but without this record the loader
// succeeds and supplies a default one, equal to what ParseCloudGameData makes of an empty object.
TEST_F(AssetDir, TheFallbackRemoteRecordMayBeLeftOut) {
  Json gameConfig = SmallGameConfig;
  gameConfig["GameData"].erase("cloudGameDatas");
  write(Vesk::GameConfigFileName, gameConfig.dump());
  Engine::Result<Vesk::GameConfig> game = Vesk::LoadGameConfig(_dir.Path());
  ASSERT_TRUE(game.Ok()) << game.Error();
  EXPECT_EQ(game.Value().GameData.cloudGameDatas, Vesk::CloudGameData{});
}

}  // namespace
