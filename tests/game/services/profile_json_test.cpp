// The save tool's JSON: float text as .NET prints it, the fixed key order and
// escapes, and the input side's defaults and errors.
#include "game/services/profile_json.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>

namespace {

using Vesk::Profile;

// Pairs a float, given by its bits, with the JSON text it must print as. Bits pin down values that
// a decimal literal could blur, such as subnormals, -0 and the two NaN patterns, which must both
// print the same text.
struct FloatCase {
  uint32_t Bits;
  // The whole JSON token: NaN and the infinities include their quotes, because JSON has no number
  // form for them.
  const char* Text;
};

// Texts printed by Mono's float.ToString("R"); the first rows are values
// where rounding to 7 digits half-even instead of half-up would differ.
const FloatCase FloatCases[] = {
    {0x8067b6e3, "-9.524663E-39"},
    {0x1c84be27, "8.78418E-22"},
    {0x000136ea, "1.115349E-40"},
    {0x2265b1f5, "3.11294969E-18"},
    {0xc386bbc4, "-269.466919"},
    {0xa46d6753, "-5.1478702E-17"},
    {0x6fea51ca, "1.45036738E+29"},
    {0x3f800000, "1"},
    {0x3f800007, "1.00000083"},
    {0x3e276c00, "0.163497925"},
    {0x3f810000, "1.0078125"},
    {0x4b3c614e, "12345678"},
    {0x4b3c614d, "12345677"},
    {0x4996b438, "1234567"},
    {0x3dcccccd, "0.1"},
    {0x3727c5ac, "1E-05"},
    {0x38d1b717, "0.0001"},
    {0x60ad78ec, "1E+20"},
    {0x00000001, "1.401298E-45"},
    {0x7f7fffff, "3.40282347E+38"},
    {0xbfc00000, "-1.5"},
    {0x00000000, "0"},
    {0x80000000, "-0"},
    {0xffc00000, "\"NaN\""},
    {0x7fc00001, "\"NaN\""},
    {0x7f800000, "\"Infinity\""},
    {0xff800000, "\"-Infinity\""},
};

TEST(ProfileJson, FloatsPrintAsDotNetRoundTripText) {
  for (const FloatCase& c : FloatCases) {
    // For example, 0xbfc00000 has the sign bit set, exponent 0 and fraction one half, so it must
    // print as -1.5. A mismatch doesn't stop the loop, and the bits are shown in hex to identify
    // the row.
    EXPECT_EQ(Vesk::SingleToJson(std::bit_cast<float>(c.Bits)), c.Text) << std::hex << c.Bits;
  }
}

TEST(ProfileJson, PrintsEveryKeyInRecordOrderOnOneLine) {
  Profile p;
  p.BestScore = 1234;
  p.Ruby = -5;
  // An absent entry and an empty string are different values and must print differently, as null
  // and "".
  p.Themes = {{"classic"}, std::nullopt, {""}};
  p.CurrentTheme = "neon";
  p.HasSaved = true;
  // A fresh SaveData already holds an empty Numbers list, which is why the next lines can push
  // into it without creating one.
  p.SavedData = Profile::SaveData{};
  p.SavedData->Numbers->push_back(Data::NumberData{2, 0, 1});
  p.SavedData->Numbers->push_back(std::nullopt);
  p.SavedData->GridPosX = -1.5f;
  p.SavedData->GridPosY = 0.1f;
  p.SavedData->Score = 777;
  EXPECT_EQ(Vesk::ProfileToJson(p),
            R"({"BestScore":1234,"Ruby":-5,"Themes":["classic",null,""],"CurrentTheme":"neon","HasSaved":true,)"
            R"("SavedData":{"Numbers":[{"Value":2,"X":0,"Y":1},null],"GridPosX":-1.5,"GridPosY":0.1,"Score":777}})");
  // In a new profile the theme list is empty rather than absent, so it prints as [], while the
  // current theme and the saved run are absent and print as null.
  EXPECT_EQ(Vesk::ProfileToJson(Profile{}),
            R"({"BestScore":0,"Ruby":0,"Themes":[],"CurrentTheme":null,"HasSaved":false,"SavedData":null})");
}

TEST(ProfileJson, EscapesOnlyWhatJsonNeeds) {
  Profile p;
  // The length counts bytes, not characters: 15 ASCII bytes, two for é and four for the emoji make
  // 21.
  p.CurrentTheme = std::string("q\"b\\/\b\f\n\r\t\x01\x1f\x7f h\xc3\xa9\xf0\x9f\x98\x80", 21);
  const std::string json = Vesk::ProfileToJson(p);
  EXPECT_NE(json.find(R"("CurrentTheme":"q\"b\\/\b\f\n\r\t\u0001\u001f\u007f hé😀")"), std::string::npos) << json;
  const auto back = Vesk::ProfileFromJson(json);
  ASSERT_TRUE(back) << back.Error();
  EXPECT_EQ(back.Value().CurrentTheme, p.CurrentTheme);
}

TEST(ProfileJson, ParsesWhatItPrints) {
  // Written exactly as the printer would lay it out, with the same key order and no spaces, so the
  // round trip can be compared as plain text. It covers both ends of the 32-bit range, and a null
  // theme list beside an empty theme name.
  const std::string json = R"({"BestScore":-2147483648,"Ruby":2147483647,"Themes":null,"CurrentTheme":"",)"
                           R"("HasSaved":true,"SavedData":{"Numbers":[null,{"Value":4,"X":1,"Y":2}],"GridPosX":"NaN",)"
                           R"("GridPosY":-0,"Score":3}})";
  const auto p = Vesk::ProfileFromJson(json);
  ASSERT_TRUE(p) << p.Error();
  EXPECT_EQ(Vesk::ProfileToJson(p.Value()), json);
  // Bits are compared because a NaN never equals itself.
  EXPECT_EQ(std::bit_cast<uint32_t>(p.Value().SavedData->GridPosX), 0xffc00000u);  // .NET's NaN
  // -0 equals 0 in a comparison, so only the sign bit shows that the minus survived.
  EXPECT_TRUE(std::signbit(p.Value().SavedData->GridPosY));
}

// .NET reads a number too small for a float as zero (negative zero when it
// starts with '-'); only numbers too large are refused.
TEST(ProfileJson, NumbersTooSmallForAFloatReadAsZero) {
  // The last row is the smallest subnormal, which must be kept and not turned into zero. The row
  // before it has an exponent too big for 32 bits, which must still read as a tiny number and keep
  // its sign.
  const std::pair<const char*, uint32_t> cases[] = {
      {"1e-50", 0x00000000u},
      {"-1e-50", 0x80000000u},
      {"0.0000000000000000000000000000000000000000000001", 0},
      {"1E-400", 0},
      {"-123.5e-9999999999999", 0x80000000u},
      {"1.401298E-45", 0x00000001u},
  };
  for (const auto& [text, bits] : cases) {
    const auto p = Vesk::ProfileFromJson(std::string(R"({"SavedData":{"GridPosX":)") + text + "}}");
    ASSERT_TRUE(p) << text << ": " << p.Error();
    EXPECT_EQ(std::bit_cast<uint32_t>(p.Value().SavedData->GridPosX), bits) << text;
  }
  // The value decides, not the exponent alone: 0.00001e44 is 1e39, above the float limit of about
  // 3.4e38, and the last text is too large with no exponent at all.
  for (const char* text : {"1e39", "-3.5e38", "0.00001e44", "100000000000000000000000000000000000000000"}) {
    const auto p = Vesk::ProfileFromJson(std::string(R"({"SavedData":{"GridPosX":)") + text + "}}");
    ASSERT_FALSE(p) << text;
    // The prefix {"SavedData":{"GridPosX": fills bytes 0 to 24, so each number starts at byte 25.
    EXPECT_EQ(p.Error(), "GridPosX is out of the range of a 32-bit float at byte 25 of the JSON.") << text;
  }
}

// Many keys stay cheap to check, and a repeat is found wherever it is.
TEST(ProfileJson, ARepeatedKeyIsFoundAmongManyKeys) {
  std::string json = "{";
  for (int i = 0; i < 80000; ++i) json += "\"k" + std::to_string(i) + "\":0,";
  // The text so far ends with a comma, so its size is the offset of the repeated key's opening
  // quote.
  const size_t repeat = json.size();
  json += "\"k123\":0}";
  const auto p = Vesk::ProfileFromJson(json);
  ASSERT_FALSE(p);
  // None of these keys belongs to a profile, yet the repeat is what must be reported, so repeats
  // take precedence over unknown keys.
  EXPECT_EQ(p.Error(), "The key \"k123\" appears twice at byte " + std::to_string(repeat) + " of the JSON.");
}

TEST(ProfileJson, MissingKeysTakeNewProfileValues) {
  const auto p = Vesk::ProfileFromJson(R"( { "Ruby" : 3 , "SavedData" : { } } )");
  ASSERT_TRUE(p) << p.Error();
  Profile expected;
  expected.Ruby = 3;
  expected.SavedData = Profile::SaveData{};
  EXPECT_EQ(p.Value(), expected);
  // A missing Numbers key gives an empty list, not the absent one that an explicit null would
  // give.
  EXPECT_TRUE(p.Value().SavedData->Numbers.has_value());
}

TEST(ProfileJson, JoinsSurrogatePairEscapes) {
  // The pair joins as 0x10000 + 0x3d * 0x400 + 0x200 = 0x1f600, which is the four bytes f0 9f 98
  // 80 in UTF-8.
  const auto p = Vesk::ProfileFromJson(R"({"CurrentTheme":"\ud83d\ude00\u00e9"})");
  ASSERT_TRUE(p) << p.Error();
  EXPECT_EQ(*p.Value().CurrentTheme, "\xf0\x9f\x98\x80\xc3\xa9");
}

struct BadJson {
  const char* Json;
  const char* Message;
};

// Offsets are zero-based. An unknown key is reported at its value (byte 18 for ThemesCapacity),
// but a repeated key at its own opening quote. In the last row the arrays open at byte 10 and the
// seventeenth bracket, at byte 26, is refused; that error comes before the complaint that a theme
// is not a string.
const BadJson BadJsonCases[] = {
    {R"({"ThemesCapacity":4})", "The key \"ThemesCapacity\" is not part of a profile at byte 18 of the JSON."},
    {R"({"SavedData":{"Bogus":1}})", "The key \"Bogus\" is not part of SavedData at byte 22 of the JSON."},
    {R"({"SavedData":{"Numbers":[{"Value":1,"Z":2}]}})",
     "The key \"Z\" is not part of a number entry at byte 40 of the JSON."},
    {R"({"BestScore":2147483648})", "BestScore must be a 32-bit integer at byte 13 of the JSON."},
    {R"({"Ruby":1.5})", "Ruby must be a 32-bit integer at byte 8 of the JSON."},
    {R"({"Ruby":"3"})", "Ruby must be a 32-bit integer at byte 8 of the JSON."},
    {R"({"SavedData":{"GridPosX":1e39}})", "GridPosX is out of the range of a 32-bit float at byte 25 of the JSON."},
    {R"({"SavedData":{"GridPosY":"nan"}})",
     "GridPosY must be a number or \"NaN\", \"Infinity\" or \"-Infinity\" at byte 25 of the JSON."},
    {R"({"HasSaved":1})", "HasSaved must be true or false at byte 12 of the JSON."},
    {R"({"Themes":[1]})", "Each theme must be a string or null at byte 11 of the JSON."},
    {R"({"Themes":{}})", "Themes must be an array or null at byte 10 of the JSON."},
    {R"({"SavedData":[]})", "SavedData must be an object or null at byte 13 of the JSON."},
    {R"({"SavedData":{"Numbers":[3]}})", "Each entry of Numbers must be an object or null at byte 25 of the JSON."},
    {R"([])", "The profile must be a JSON object at byte 0 of the JSON."},
    {R"({"Ruby":1,"Ruby":2})", "The key \"Ruby\" appears twice at byte 10 of the JSON."},
    {R"({"CurrentTheme":"\ud83d"})", "A string holds a lone surrogate at byte 17 of the JSON."},
    {R"({"CurrentTheme":"\ude00x"})", "A string holds a lone surrogate at byte 17 of the JSON."},
    {"{\"CurrentTheme\":\"a\tb\"}", "A string holds a raw control character at byte 18 of the JSON."},
    {"{\"CurrentTheme\":\"\xc3\"}", "The text is not valid UTF-8 at byte 17 of the JSON."},
    {R"({"Ruby":01})", "A number has a leading zero at byte 8 of the JSON."},
    {R"({"Ruby":1} x)", "Unexpected text follows the profile at byte 11 of the JSON."},
    {R"({"Ruby":1)", "Expected '}' at byte 9 of the JSON."},
    {R"({"Ruby")", "Expected ':' at byte 7 of the JSON."},
    {"", "The JSON ends too early at byte 0 of the JSON."},
    {R"({"Themes":[[[[[[[[[[[[[[[[[[[[]]]]]]]]]]]]]]]]]]]]})", "The JSON is nested too deeply at byte 26 of the JSON."},
};

TEST(ProfileJson, RejectsBadInputWithOneSentence) {
  for (const BadJson& c : BadJsonCases) {
    const auto p = Vesk::ProfileFromJson(c.Json);
    // Ends the whole test at the first bad text that is accepted, so later rows don't run in that
    // case.
    ASSERT_FALSE(p) << c.Json;
    EXPECT_EQ(p.Error(), c.Message) << c.Json;
  }
}

}  // namespace
