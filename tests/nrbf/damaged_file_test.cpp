// Save files are untrusted: truncated, flipped, edited or hostile bytes give
// one sentence naming the problem and its byte offset, never a crash, and the
// legal forms other .NET writers use still load.
#include <gtest/gtest.h>

#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "game/services/profile_codec.h"
#include "game/services/profile_json.h"
#include "stream_builder.h"

namespace {

using TestSupport::MemberDeclaration;
using TestSupport::StreamBuilder;
using namespace TestSupport;  // class indices

const std::string StringList = Vesk::ProfileSchema().Classes[StringListClass].Name;

// `root` is the object id the header names as the top of the graph. The cases pass 3 to point it
// at the theme list and 9 for an id nothing has.
StreamBuilder Begin(int32_t root = 1) {
  StreamBuilder b;
  b.Header(root).Library();
  return b;
}

// The Profile record up to its Themes member: BestScore 7, Ruby 3.
StreamBuilder& ProfileStart(StreamBuilder& b) { return b.Class(ProfileClass, 1).Int32(7).Int32(3); }

// The theme list (id 3) and its empty array (id 4).
StreamBuilder& EmptyThemes(StreamBuilder& b) {
  // The three values after the class are _items, _size and _version. Ref(4) only names the array,
  // which follows as a record of its own.
  return b.Class(StringListClass, 3).Ref(4).Int32(0).Int32(0).StringArray(4, 0);
}

// A profile whose CurrentTheme member is written by `current`.
std::vector<uint8_t> WithCurrentTheme(const std::function<void(StreamBuilder&)>& current,
                                      const std::function<void(StreamBuilder&)>& after = {}) {
  // Values follow the member order: BestScore, Ruby, Themes, CurrentTheme, HasSaved, SavedData.
  // Ref(3) stands for Themes before object 3 exists, so the list must follow or the reference
  // dangles.
  auto b = Begin();
  ProfileStart(b).Ref(3);
  // `current` has to write exactly one member value; with none or two, HasSaved and SavedData
  // would be read from the wrong bytes.
  current(b);
  b.Byte(0).Null();
  EmptyThemes(b);
  if (after) after(b);
  return b.End().Bytes();
}

// A profile whose theme list (id 3) is written by `list`.
std::vector<uint8_t> WithThemeList(const std::function<void(StreamBuilder&)>& list) {
  // The first Null is CurrentTheme, Byte(0) HasSaved and the last Null SavedData. `list` must
  // supply object 3 and whatever that object refers to.
  auto b = Begin();
  ProfileStart(b).Ref(3).Null().Byte(0).Null();
  list(b);
  return b.End().Bytes();
}

// A profile with a saved board whose number list (id 7) is written by `numbers`.
std::vector<uint8_t> WithNumbers(const std::function<void(StreamBuilder&)>& numbers) {
  auto b = Begin();
  ProfileStart(b).Ref(3).Null().Byte(1).Ref(5);
  EmptyThemes(b);
  // Object 5 holds Numbers, GridPosX, GridPosY and Score. The two floats are written as Int32(0)
  // because four zero bytes are also 0.0f.
  b.Class(SaveDataClass, 5).Ref(7).Int32(0).Int32(0).Int32(42);
  numbers(b);
  return b.End().Bytes();
}

std::vector<uint8_t> NewProfile() {
  return WithCurrentTheme([](StreamBuilder& b) { b.Null(); });
}

// Goes through the real encoder instead of StreamBuilder, so the cuts and flips below also run
// over records as the game writes them.
std::vector<uint8_t> RichProfile() {
  Vesk::Profile p;
  p.BestScore = 5000;
  p.Ruby = 12;
  p.Themes = {{"classic"}, {"neon"}, std::nullopt, {"h\xc3\xa9"}};
  p.CurrentTheme = "neon";
  p.HasSaved = true;
  p.SavedData = Vesk::Profile::SaveData{};
  // Values double from 2 to 64, five to a row: i = 4 gives {32, 4, 0} and i = 5 gives {64, 0, 1}.
  for (int i = 0; i < 6; ++i) p.SavedData->Numbers->push_back(Data::NumberData{2 << i, i % 5, i / 5});
  p.SavedData->Numbers->push_back(std::nullopt);
  p.SavedData->GridPosX = 0.5f;
  p.SavedData->GridPosY = -3.25f;
  return Vesk::EncodeProfile(p);
}

// regex_match needs the whole message to fit, so a second line or text after the offset fails. A
// leading digit is allowed for messages such as "3 bytes follow the end record".
bool IsOneSentenceWithOffset(const std::string& message) {
  static const std::regex form(R"(^[A-Z0-9][^\n]* at byte [0-9]+\.$)");
  return std::regex_match(message, form);
}

// `Make` builds the bytes only when its case runs, so the table does not hold the large inputs.
// `Problem` is compared as a prefix and may stop before the message's own end, as for
// ListHoldsItself.
struct DamagedCase {
  const char* Name;
  std::function<std::vector<uint8_t>()> Make;
  const char* Problem;  // the sentence before " at byte N."
};

const std::vector<DamagedCase>& DamagedCases() {
  static const std::vector<DamagedCase> cases = {
      {"Empty", [] { return std::vector<uint8_t>{}; }, "The data ends in the middle of a record"},
      {"NoHeader", [] { return StreamBuilder().Library().End().Bytes(); },
       "The data does not start with a stream header"},
      {"FormatVersion", [] { return StreamBuilder().Header(1, -1, 2, 0).End().Bytes(); },
       "The stream has format version 2.0 instead of 1.0"},
      {"MissingEnd",
       [] {
         // The end record is a single byte, so dropping it leaves each object whole and only the
         // end missing.
         auto bytes = NewProfile();
         bytes.pop_back();
         return bytes;
       },
       "The data ends before its end record"},
      {"TrailingBytes",
       [] {
         auto bytes = NewProfile();
         bytes.insert(bytes.end(), {'x', 'y', 'z'});
         return bytes;
       },
       "3 bytes follow the end record"},
      {"RootIsAList",
       [] {
         auto b = Begin(3);
         ProfileStart(b).Ref(3).Null().Byte(0).Null();
         EmptyThemes(b);
         return b.End().Bytes();
       },
       "The root object is not a Vesk.Profile"},
      {"RootMissing",
       [] {
         auto b = Begin(9);
         ProfileStart(b).Ref(3).Null().Byte(0).Null();
         EmptyThemes(b);
         return b.End().Bytes();
       },
       "The root object 9 is not in the data"},
      {"HugeStringLength",
       [] {
         // Byte(6) and Int32(5) start a string record with id 5. The length has seven bits per
         // byte, lowest first: four groups of 0x7f and then 7 << 28 make 2^31-1. No text follows,
         // so the limit has to be checked before the bytes left.
         return WithCurrentTheme([](StreamBuilder& b) { b.Byte(6).Int32(5).Raw({0xff, 0xff, 0xff, 0xff, 0x07}); });
       },
       "The string is 2147483647 bytes long, above the limit of 1048576"},
      {"StringLengthAboveTwoToThe31",
       [] {
         // With 8 << 28 from the last byte the length passes 2^31-1, so it no longer fits a signed
         // 32-bit number and gets a message of its own.
         return WithCurrentTheme([](StreamBuilder& b) { b.Byte(6).Int32(5).Raw({0xff, 0xff, 0xff, 0xff, 0x08}); });
       },
       "A string length is larger than 2^31-1 bytes"},
      {"StringPastTheEnd",
       [] {
         // A library record, id 2, whose one-byte length says 100. That is within the string
         // limit, so the check against the bytes left has to catch it.
         return StreamBuilder().Header().Byte(12).Int32(2).Raw({100, 'a', 'b', 'c'}).Bytes();
       },
       "The library name claims 100 bytes but only 3 are left"},
      {"OverlongUtf8", [] { return WithCurrentTheme([](StreamBuilder& b) { b.Str(5, "\xc0\xaf"); }); },
       "The string is not valid UTF-8"},
      {"EncodedSurrogate", [] { return WithCurrentTheme([](StreamBuilder& b) { b.Str(5, "\xed\xa0\x80"); }); },
       "The string is not valid UTF-8"},
      {"ArrayTooLong",
       [] {
         return WithThemeList([](StreamBuilder& b) {
           b.Class(StringListClass, 3).Ref(4).Int32(0).Int32(0).StringArray(4, (1 << 20) + 1);
         });
       },
       "An array has 1048577 slots, above the limit of 1048576"},
      {"SharedStringUsedPastTheTextLimit",
       [] {
         // Stored once, the 600000 bytes are within each limit; slot 0 and the Ref in slot 1
         // together count 1200000, above 1048576.
         return WithThemeList([](StreamBuilder& b) {
           b.Class(StringListClass, 3)
               .Ref(4)
               .Int32(2)
               .Int32(2)
               .StringArray(4, 2)
               .Str(5, std::string(600000, 's'))
               .Ref(5);
         });
       },
       "The profile's text adds up to more than 1048576 bytes once every use of a shared string is counted"},
      {"OneLongStringInEveryThemeSlot",  // under 1 MiB on disk, 47 GB if every use were a copy
       [] {
         // The input has to stay below the 1048576-byte data limit or that check answers first:
         // 720000 bytes of text plus 65535 references of 5 bytes is 1047675, which leaves 901
         // bytes for the other records.
         return WithThemeList([](StreamBuilder& b) {
           b.Class(StringListClass, 3).Ref(4).Int32(65536).Int32(0).StringArray(4, 65536);
           b.Str(5, std::string(720000, 'w'));
           for (int i = 1; i < 65536; ++i) b.Ref(5);
         });
       },
       "The profile's text adds up to more than 1048576 bytes once every use of a shared string is counted"},
      {"NegativeArrayLength",
       [] {
         return WithThemeList(
             [](StreamBuilder& b) { b.Class(StringListClass, 3).Ref(4).Int32(0).Int32(0).StringArray(4, -1); });
       },
       "An array has the negative length -1"},
      {"NullRunOverrunsArray",
       [] {
         return WithThemeList(
             [](StreamBuilder& b) { b.Class(StringListClass, 3).Ref(4).Int32(0).Int32(0).StringArray(4, 2).Nulls(3); });
       },
       "A run of 3 nulls overruns the 2 slots left in its array"},
      {"HugeNullRun",
       [] {
         // ManyNulls carries a 32-bit count. It has to be held against the 4 free slots before it
         // is used, or one short record could ask for 2147483647 entries.
         return WithThemeList([](StreamBuilder& b) {
           b.Class(StringListClass, 3).Ref(4).Int32(0).Int32(0).StringArray(4, 4).ManyNulls(0x7fffffff);
         });
       },
       "A run of 2147483647 nulls overruns the 4 slots left in its array"},
      {"EmptyNullRun",
       [] {
         return WithThemeList(
             [](StreamBuilder& b) { b.Class(StringListClass, 3).Ref(4).Int32(0).Int32(0).StringArray(4, 2).Nulls(0); });
       },
       "A run of nulls has length 0"},
      {"NullRunInMember", [] { return WithCurrentTheme([](StreamBuilder& b) { b.Nulls(2); }); },
       "Record type 13 cannot stand in a member value"},
      {"DuplicateId",
       [] {
         return WithThemeList(
             [](StreamBuilder& b) { b.Class(StringListClass, 3).Ref(3).Int32(0).Int32(0).StringArray(3, 0); });
       },
       "Two objects have the id 3"},
      {"ZeroId", [] { return WithCurrentTheme([](StreamBuilder& b) { b.Str(0, "x"); }); },
       "An object has the id 0, which is not positive"},
      {"NegativeReference", [] { return WithCurrentTheme([](StreamBuilder& b) { b.Ref(-4); }); },
       "A reference names the id -4, which is not positive"},
      {"DanglingReference", [] { return WithCurrentTheme([](StreamBuilder& b) { b.Ref(77); }); },
       "A reference names object 77, which is not in the data"},
      {"StringFieldHoldsAList", [] { return WithCurrentTheme([](StreamBuilder& b) { b.Ref(3); }); },
       "The member \"CurrentTheme\" of \"Vesk.Profile\" holds the wrong kind of value"},
      {"ListHoldsItself",
       [] { return WithThemeList([](StreamBuilder& b) { b.Class(StringListClass, 3).Ref(3).Int32(0).Int32(0); }); },
       "The member \"_items\" of \"System.Collections.Generic.List`1[[System.String, mscorlib"},
      {"StringArrayHoldsAList",
       [] {
         return WithThemeList(
             [](StreamBuilder& b) { b.Class(StringListClass, 3).Ref(4).Int32(1).Int32(1).StringArray(4, 1).Ref(3); });
       },
       "An array slot holds the wrong kind of value"},
      {"SizeAboveCapacity",
       [] {
         // _size says 1 while the array has no slot; going by _size alone would read past the
         // array.
         return WithThemeList(
             [](StreamBuilder& b) { b.Class(StringListClass, 3).Ref(4).Int32(1).Int32(1).StringArray(4, 0); });
       },
       "The theme list claims 1 entries but has room for 0"},
      {"NegativeSize",
       [] {
         return WithThemeList(
             [](StreamBuilder& b) { b.Class(StringListClass, 3).Ref(4).Int32(-1).Int32(0).StringArray(4, 0); });
       },
       "The theme list claims -1 entries but has room for 0"},
      {"ListWithoutArray",
       [] { return WithThemeList([](StreamBuilder& b) { b.Class(StringListClass, 3).Null().Int32(0).Int32(0); }); },
       "The theme list has no item array"},
      {"NumberSizeAboveCapacity",
       [] {
         return WithNumbers(
             [](StreamBuilder& b) { b.Class(NumberListClass, 7).Ref(9).Int32(5).Int32(5).NumberArray(9, 4).Nulls(4); });
       },
       "The list of numbers claims 5 entries but has room for 4"},
      {"BooleanTwo",
       [] {
         auto b = Begin();
         ProfileStart(b).Ref(3).Null().Byte(2).Null();
         EmptyThemes(b);
         return b.End().Bytes();
       },
       "A boolean holds 2 instead of 0 or 1"},
      {"UnknownRecordType",
       [] { return WithCurrentTheme([](StreamBuilder& b) { b.Null(); }, [](StreamBuilder& b) { b.Byte(0x30); }); },
       "Record type 48 cannot stand between objects"},
      {"RecordType18", [] { return WithCurrentTheme([](StreamBuilder& b) { b.Byte(18); }); },
       "Record type 18 cannot stand in a member value"},
      {"MethodCall",
       [] { return WithCurrentTheme([](StreamBuilder& b) { b.Null(); }, [](StreamBuilder& b) { b.Byte(21); }); },
       "Record type 21 cannot stand between objects"},
      {"UnknownClass",
       [] {
         // No member refers to object 20. Its class name is enough to refuse the data, even though
         // the profile itself is whole.
         return WithCurrentTheme([](StreamBuilder& b) { b.Null(); },
                                 [](StreamBuilder& b) {
                                   b.TypedClass(20, "Evil.Payload", {{"Command", 1, {}}}).Str(21, "rm");
                                 });
       },
       "The class \"Evil.Payload\" does not belong in this data"},
      {"ProfileClassFromAnotherLibrary",
       [] {
         // The class name is right but library 2 is not the one the schema expects. The stream
         // stops after the class record, so the refusal comes before member values are needed.
         auto b = StreamBuilder().Header().Library(2, "Evil, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null");
         b.Class(ProfileClass, 1);
         return b.Bytes();
       },
       "The class \"Vesk.Profile\" does not belong in this data"},
      {"UnknownLibrary",
       [] {
         auto b = Begin();
         b.Class(ProfileClass, 1, 5);
         return b.Bytes();
       },
       "A record names library 5, which is not defined"},
      {"DuplicateLibrary", [] { return StreamBuilder().Header().Library(2).Library(2).End().Bytes(); },
       "Two libraries have the id 2"},
      {"ClassWithIdWithoutMetadata",
       [] {
         return WithCurrentTheme([](StreamBuilder& b) { b.Null(); }, [](StreamBuilder& b) { b.ClassWithId(30, 9); });
       },
       "An object borrows the layout of object 9, which is no earlier class record"},
      {"ClassWithIdOfAnotherClass",
       [] {
         // Object 5 reuses the layout of list 3, so the list has to be written first. The record
         // is legal in itself; it fails only once SavedData is matched with what it refers to.
         auto b = Begin();
         ProfileStart(b).Ref(3).Null().Byte(1).Ref(5);
         EmptyThemes(b);
         b.ClassWithId(5, 3).Ref(4).Int32(0).Int32(0);  // a List<string> where SavedData belongs
         return b.End().Bytes();
       },
       "The member \"SavedData\" of \"Vesk.Profile\" holds the wrong kind of value"},
      {"MemberTypeMismatch",
       [] {
         auto members = StreamBuilder::SchemaMembers(ProfileClass);
         members[0].Info = {11};  // BestScore declared as Single
         auto b = Begin();
         b.TypedClass(1, "Vesk.Profile", members).Int32(7).Int32(3).Ref(3).Null().Byte(0).Null();
         EmptyThemes(b);
         return b.End().Bytes();
       },
       "The member \"BestScore\" of \"Vesk.Profile\" has an unexpected type"},
      {"DuplicateMember",
       [] {
         auto b = Begin();
         b.UntypedClass(1, "Vesk.Profile", {"Ruby", "Ruby"}).Int32(1).Int32(2);
         return b.End().Bytes();
       },
       "The class \"Vesk.Profile\" lists the member \"Ruby\" twice"},
      {"UnknownUntypedMember",
       [] {
         // Untyped records carry member names only, so nothing tells how long an unknown member's
         // value is and it cannot be skipped, unlike in ExtraTypedMembersSkipped.
         auto b = Begin();
         b.UntypedClass(1, "Vesk.Profile", {"Extra"});
         return b.End().Bytes();
       },
       "The class \"Vesk.Profile\" has no member \"Extra\""},
      {"TooManyMembers",
       [] {
         // Byte(5) begins a class record with id 1. The stream ends right after the count, so
         // 100000 must be refused before names are read or room is made for them.
         auto b = Begin();
         b.Byte(5).Int32(1).String("Vesk.Profile").Int32(100000);
         return b.Bytes();
       },
       "The class \"Vesk.Profile\" claims 100000 members"},
      {"MultiDimensionalArray",
       [] {
         // Byte(7) starts the general array record: id 9, then kind 2, rectangular, and rank 2.
         return WithNumbers([](StreamBuilder& b) {
           b.Class(NumberListClass, 7).Ref(9).Int32(0).Int32(0).Byte(7).Int32(9).Byte(2).Int32(2);
         });
       },
       "Only one-dimensional arrays belong in this data"},
      {"ArrayOfArrays",
       [] {
         // The same record with kind 0, rank 1 and length 1, but item type 5, an object array.
         return WithNumbers([](StreamBuilder& b) {
           b.Class(NumberListClass, 7).Ref(9).Int32(0).Int32(0).Byte(7).Int32(9).Byte(0).Int32(1).Int32(1).Byte(5);
         });
       },
       "Arrays of arrays do not belong in this data"},
      {"NestingTooDeep",
       [] {
         // Each array has one slot and holds the next array inline, ids 4 to 15, so the twelve
         // open inside one another and pass the depth of 8.
         auto b = Begin();
         ProfileStart(b).Ref(3).Null().Byte(0).Null();
         b.Class(StringListClass, 3).Ref(4).Int32(0).Int32(0);
         for (int depth = 0; depth < 12; ++depth) b.ObjectArray(4 + depth, 1);
         b.Null();
         return b.End().Bytes();
       },
       "Records are nested more than 8 deep"},
      {"TooLarge", [] { return std::vector<uint8_t>((1 << 20) + 1, 0); },
       "The data is 1048577 bytes long, above the limit of 1048576 bytes,"},
  };
  return cases;
}

// ASSERT_FALSE ends the whole table at the first input that decodes, since there is no error to
// look at; the EXPECT checks let the other cases go on.
TEST(DamagedFile, EachKindOfDamageIsNamed) {
  for (const DamagedCase& c : DamagedCases()) {
    const auto decoded = Vesk::DecodeProfile(c.Make());
    ASSERT_FALSE(decoded) << c.Name;
    EXPECT_EQ(decoded.Error().rfind(c.Problem, 0), 0u) << c.Name << ": " << decoded.Error();
    EXPECT_TRUE(IsOneSentenceWithOffset(decoded.Error())) << c.Name << ": " << decoded.Error();
  }
}

TEST(DamagedFile, EveryTruncationIsAnError) {
  for (const auto& bytes : {NewProfile(), RichProfile()}) {
    for (size_t length = 0; length < bytes.size(); ++length) {
      const auto decoded = Vesk::DecodeProfile(std::span(bytes.data(), length));
      ASSERT_FALSE(decoded) << "cut at " << length;
      EXPECT_TRUE(IsOneSentenceWithOffset(decoded.Error())) << decoded.Error();
    }
  }
}

// Each cut in a buffer of its own, so that reading one byte past its end is an
// over-read the sanitizers see (in the whole file it would read real bytes), and the
// place the error names lies inside what was read.
TEST(DamagedFile, ATruncationIsNeverReadPastAndItsErrorPointsInsideIt) {
  static const std::regex offset(R"( at byte ([0-9]+)\.$)");
  for (const auto& bytes : {NewProfile(), RichProfile()}) {
    for (size_t length = 0; length < bytes.size(); ++length) {
      const std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(length));
      const auto decoded = Vesk::DecodeProfile(cut);
      ASSERT_FALSE(decoded) << "cut at " << length;
      std::smatch found;
      ASSERT_TRUE(std::regex_search(decoded.Error(), found, offset)) << decoded.Error();
      // Equality is allowed: the place right after the last byte is where missing data would
      // begin, and for an empty input byte 0 is the only answer.
      EXPECT_LE(std::stoull(found[1].str()), length) << "cut at " << length << ": " << decoded.Error();
    }
  }
}

// A flipped byte may still leave a valid file (a changed score, say); what
// matters is that nothing crashes and every failure is reported properly.
TEST(DamagedFile, FlippedBytesNeverCrash) {
  const auto original = RichProfile();
  size_t rejected = 0;
  for (size_t i = 0; i < original.size(); ++i) {
    // Lowest bit, highest bit, all bits. The highest is also the bit that says, in a string's
    // length prefix, whether another length byte follows.
    for (const uint8_t mask : {0x01, 0x80, 0xff}) {
      auto bytes = original;
      bytes[i] ^= mask;
      const auto decoded = Vesk::DecodeProfile(bytes);
      if (decoded) continue;
      ++rejected;
      EXPECT_TRUE(IsOneSentenceWithOffset(decoded.Error())) << decoded.Error();
    }
  }
  // Three flips are tried per byte, so more than a third of them must be refused; otherwise a
  // decoder that accepts nearly anything would pass.
  EXPECT_GT(rejected, original.size());
}

struct AcceptedCase {
  const char* Name;
  std::function<std::vector<uint8_t>()> Make;
  const char* Json;
};

const char* const NewProfileJson =
    R"({"BestScore":7,"Ruby":3,"Themes":[],"CurrentTheme":null,"HasSaved":false,"SavedData":null})";

const std::vector<AcceptedCase>& AcceptedCases() {
  static const std::vector<AcceptedCase> cases = {
      {"LongerLengthPrefix",
       [] { return WithCurrentTheme([](StreamBuilder& b) {
              // Length 1 spread over two bytes: 0x81 gives 1 and says another byte follows, 0x00
              // adds nothing.
              b.Byte(6).Int32(5).Raw({0x81, 0x00, 'x'});
            }); },
       R"({"BestScore":7,"Ruby":3,"Themes":[],"CurrentTheme":"x","HasSaved":false,"SavedData":null})"},
      {"ForwardStringReference",
       [] {
         // Both slots are filled by one string: Ref(9) comes before string 9 is defined, so it can
         // be resolved only after later records are read.
         return WithThemeList([](StreamBuilder& b) {
           b.Class(StringListClass, 3).Ref(4).Int32(2).Int32(2).StringArray(4, 2).Ref(9).Str(9, "a");
         });
       },
       R"({"BestScore":7,"Ruby":3,"Themes":["a","a"],"CurrentTheme":null,"HasSaved":false,"SavedData":null})"},
      {"InlineRecords",
       [] {
         // Themes holds its list record in place of a reference, and _items its array. Inner
         // records finish first, so _size and _version come after the array's slot, then
         // CurrentTheme refers back to string 5.
         auto b = Begin();
         ProfileStart(b);
         b.Class(StringListClass, 3).StringArray(4, 1).Str(5, "neon").Int32(1).Int32(1);  // list and array inline
         b.Ref(5).Byte(0).Null();
         return b.End().Bytes();
       },
       R"({"BestScore":7,"Ruby":3,"Themes":["neon"],"CurrentTheme":"neon","HasSaved":false,"SavedData":null})"},
      {"MembersReorderedAndMissing",
       [] {
         // HasSaved, Themes and Ruby, in that order, with values to match. Members left out keep
         // their defaults, hence BestScore 0, and HasSaved may be true with no SavedData.
         auto all = StreamBuilder::SchemaMembers(ProfileClass);
         auto b = Begin();
         b.TypedClass(1, "Vesk.Profile", {all[4], all[2], all[1]}).Byte(1).Ref(3).Int32(9);
         EmptyThemes(b);
         return b.End().Bytes();
       },
       R"({"BestScore":0,"Ruby":9,"Themes":[],"CurrentTheme":null,"HasSaved":true,"SavedData":null})"},
      {"ExtraTypedMembersSkipped",
       [] {
         // The declared types tell how much to skip: 8 bytes for the Int64 and a full string
         // record for the String.
         auto members = StreamBuilder::SchemaMembers(ProfileClass);
         members.push_back({"Extra", 0, {9}});  // Int64
         members.push_back({"Note", 1, {}});    // String
         auto b = Begin();
         b.TypedClass(1, "Vesk.Profile", members).Int32(7).Int32(3).Ref(3).Null().Byte(0).Null();
         b.Raw({1, 2, 3, 4, 5, 6, 7, 8}).Str(40, "ignored");
         EmptyThemes(b);
         return b.End().Bytes();
       },
       NewProfileJson},
      {"BoxedPrimitiveInObjectMember",
       [] {
         // Declared as Object, BestScore takes a boxed value: the first Byte(8) is the record
         // type, the second says Int32, and Int32(7) is the value.
         auto members = StreamBuilder::SchemaMembers(ProfileClass);
         members[0] = {"BestScore", 2, {}};
         auto b = Begin();
         b.TypedClass(1, "Vesk.Profile", members).Byte(8).Byte(8).Int32(7).Int32(3).Ref(3).Null().Byte(0).Null();
         EmptyThemes(b);
         return b.End().Bytes();
       },
       NewProfileJson},
      {"AnyHeaderIdAndLibraryVersion",
       [] {
         // Compared with ProfileClassFromAnotherLibrary, the library's name is what has to match;
         // its version and the header id may vary.
         auto b = StreamBuilder().Header(1, 0).Library(
             2, "Assembly-CSharp, Version=1.2.3.4, Culture=neutral, PublicKeyToken=null");
         ProfileStart(b).Ref(3).Null().Byte(0).Null();
         EmptyThemes(b);
         return b.End().Bytes();
       },
       NewProfileJson},
      {"CoreLibListName",
       [] {
         return WithThemeList([](StreamBuilder& b) {
           b.TypedClass(3,
                        "System.Collections.Generic.List`1[[System.String, System.Private.CoreLib, Version=4.0.0.0]]",
                        StreamBuilder::SchemaMembers(StringListClass), 0)
               .Ref(4)
               .Int32(0)
               .Int32(0)
               .StringArray(4, 0);
         });
       },
       NewProfileJson},
      {"UntypedRecords",
       [] {
         // Only names are in these records, so the type of each value has to come from the schema;
         // a wrong type could shift the values after it.
         auto b = Begin();
         b.UntypedClass(1, "Vesk.Profile", {"BestScore", "Ruby", "Themes", "CurrentTheme", "HasSaved", "SavedData"})
             .Int32(7)
             .Int32(3)
             .Ref(3)
             .Null()
             .Byte(0)
             .Null();
         b.UntypedClass(3, StringList, {"_items", "_size", "_version"}, 0).Ref(4).Int32(0).Int32(0).StringArray(4, 0);
         return b.End().Bytes();
       },
       NewProfileJson},
      {"ObjectArrayAsItemsAndOddNullRuns",
       [] {
         // Slot by slot: Nulls(1) fills 0, "b" 1, ManyNulls(2) 2 and 3, "c" 4. The library record
         // in between takes no slot.
         return WithThemeList([](StreamBuilder& b) {
           b.Class(StringListClass, 3)
               .Ref(4)
               .Int32(5)
               .Int32(5)
               .ObjectArray(4, 5)
               .Nulls(1)
               .Str(6, "b")
               .ManyNulls(2)
               .Library(8)
               .Str(7, "c");
         });
       },
       R"({"BestScore":7,"Ruby":3,"Themes":[null,"b",null,null,"c"],"CurrentTheme":null,"HasSaved":false,"SavedData":null})"},
      {"ArrayAtTheSlotLimit",
       [] {
         // Exactly 1048576 slots are allowed: one string and a run of 1048575 nulls. _size is 2,
         // so only the first two slots reach the profile.
         return WithThemeList([](StreamBuilder& b) {
           b.Class(StringListClass, 3)
               .Ref(4)
               .Int32(2)
               .Int32(2)
               .StringArray(4, 1 << 20)
               .Str(5, "a")
               .ManyNulls((1 << 20) - 1);
         });
       },
       R"({"BestScore":7,"Ruby":3,"Themes":["a",null],"CurrentTheme":null,"HasSaved":false,"SavedData":null})"},
      {"StringBinaryArray",
       [] {
         // The general array record again: id 4, kind 0, rank 1, length 1, item type 1 for
         // strings, then the one slot.
         return WithThemeList([](StreamBuilder& b) {
           b.Class(StringListClass, 3)
               .Ref(4)
               .Int32(1)
               .Int32(1)
               .Byte(7)
               .Int32(4)
               .Byte(0)
               .Int32(1)
               .Int32(1)
               .Byte(1)
               .Str(6, "z");
         });
       },
       R"({"BestScore":7,"Ruby":3,"Themes":["z"],"CurrentTheme":null,"HasSaved":false,"SavedData":null})"},
      {"OneNumberInTwoSlotsAndInline",
       [] {
         // Four slots, of which _size takes three: two forward references to object 10, object 10
         // itself written in the third, and a Null for the spare one. Each use gives an equal
         // entry in the list.
         return WithNumbers([](StreamBuilder& b) {
           b.Class(NumberListClass, 7).Ref(9).Int32(3).Int32(3).NumberArray(9, 4).Ref(10).Ref(10);
           b.Class(NumberDataClass, 10).Int32(8).Int32(1).Int32(2).Null();
         });
       },
       R"({"BestScore":7,"Ruby":3,"Themes":[],"CurrentTheme":null,"HasSaved":true,"SavedData":{"Numbers":[)"
       R"({"Value":8,"X":1,"Y":2},{"Value":8,"X":1,"Y":2},{"Value":8,"X":1,"Y":2}],"GridPosX":0,"GridPosY":0,"Score":42}})"},
  };
  return cases;
}

TEST(DamagedFile, LegalFormsOtherWritersUseStillLoad) {
  for (const AcceptedCase& c : AcceptedCases()) {
    const auto decoded = Vesk::DecodeProfile(c.Make());
    ASSERT_TRUE(decoded) << c.Name << ": " << decoded.Error();
    EXPECT_EQ(Vesk::ProfileToJson(decoded.Value()), c.Json) << c.Name;
  }
}

}  // namespace
