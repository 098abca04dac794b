// Encoding and decoding without the .NET peer: values survive, and text that
// has no UTF-8 form is written the way .NET writes it.
#include "game/services/profile_codec.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "game/services/profile_json.h"

namespace {

using Vesk::Profile;

std::vector<Profile> Profiles() {
  std::vector<Profile> all(4);
  all[1].Themes.reset();
  all[1].SavedData = Profile::SaveData{};
  all[1].SavedData->Numbers.reset();
  all[2].Themes = {std::nullopt, {""}, {""}, {"classic"}, std::nullopt};
  all[2].CurrentTheme = "";
  all[3].BestScore = -1;
  all[3].HasSaved = true;
  all[3].SavedData = Profile::SaveData{};
  for (int i = 0; i < 300; ++i) all[3].SavedData->Numbers->push_back(Data::NumberData{i, i % 5, i / 5});
  all[3].SavedData->Numbers->insert(all[3].SavedData->Numbers->begin() + 7, 260, std::nullopt);
  return all;
}

TEST(ProfileCodec, DecodesWhatItEncodes) {
  for (const Profile& p : Profiles()) {
    const auto decoded = Vesk::DecodeProfile(Vesk::EncodeProfile(p));
    ASSERT_TRUE(decoded) << decoded.Error();
    EXPECT_EQ(decoded.Value(), p) << Vesk::ProfileToJson(p);
  }
}

TEST(ProfileCodec, InvalidUtf8IsWrittenAsReplacementCharacters) {
  Profile p;
  p.CurrentTheme =
      "a\xff"
      "b\xe4\xb8"
      "c\xed\xa0\x80";  // a stray byte, a cut sequence, an encoded surrogate
  const auto decoded = Vesk::DecodeProfile(Vesk::EncodeProfile(p));
  ASSERT_TRUE(decoded) << decoded.Error();
  EXPECT_EQ(*decoded.Value().CurrentTheme,
            "a\xef\xbf\xbd"
            "b\xef\xbf\xbd"
            "c\xef\xbf\xbd");
}

// A string's length goes before it in seven-bit groups, lowest first; the
// lengths where one more group is needed are where a writer goes wrong.
TEST(ProfileCodec, StringLengthsTakeOneMoreByteAtEachSevenBits) {
  const std::pair<size_t, std::vector<uint8_t>> cases[] = {
      {127, {0x7f}}, {128, {0x80, 0x01}}, {16383, {0xff, 0x7f}}, {16384, {0x80, 0x80, 0x01}}};
  for (const auto& [length, prefix] : cases) {
    Profile p;
    p.CurrentTheme = std::string(length, 'c');
    const auto bytes = Vesk::EncodeProfile(p);
    const std::vector<uint8_t> text(length, 'c');
    const auto at = std::search(bytes.begin(), bytes.end(), text.begin(), text.end());
    ASSERT_NE(at, bytes.end()) << length;
    std::vector<uint8_t> record(5 + prefix.size(), 0);  // a string record, id 4, then the length
    record[0] = 0x06;
    record[1] = 0x04;
    std::copy(prefix.begin(), prefix.end(), record.begin() + 5);
    EXPECT_EQ(std::vector<uint8_t>(at - static_cast<std::ptrdiff_t>(record.size()), at), record) << length;
    const auto decoded = Vesk::DecodeProfile(bytes);
    ASSERT_TRUE(decoded) << decoded.Error();
    EXPECT_EQ(decoded.Value().CurrentTheme, p.CurrentTheme) << length;
  }
}

}  // namespace
