// Our save files against .NET's own: files .NET writes read back with the same
// values in ours, ours are byte-identical to .NET's for the same profile, and
// .NET reads ours back with the same values. Needs Mono (./test installs it).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "game/services/profile_codec.h"
#include "game/services/profile_json.h"
#include "nrbf/reader.h"
#include "nrbf/writer.h"
#include "nrbf_test_util.h"
#include "peer.h"
#include "support/temp_dir.h"

namespace {

using TestSupport::Peer;

// Either flag keeps a case out of WeWrite, and Untyped also ends DotNetWrites before its rewrite
// check.
struct InteropCase {
  std::string Name;
  std::string Json;          // the peer's input
  bool ShapesGraph = false;  // uses the peer's keys for capacity, removals or shared strings
  bool Untyped = false;      // the peer writes class records without member types
};

// Builds a JSON array of board entries, with nullsBetween nulls ahead of every entry but the
// first. Values run from 2 to 2048 and then start again, and positions fill rows of five: i = 7
// gives Value 2 << 7 = 256, X 2 and Y 1.
std::string Numbers(int count, int nullsBetween = 0) {
  std::string s = "[";
  for (int i = 0; i < count; ++i) {
    if (i > 0) s += ",";
    // Each null brings its own comma, so Numbers(2, 300) is an entry, 300 nulls and an entry: a
    // run too long for a one-byte count.
    for (int n = 0; n < nullsBetween && i > 0; ++n) s += "null,";
    s += "{\"Value\":" + std::to_string(2 << (i % 11)) + ",\"X\":" + std::to_string(i % 5) +
         ",\"Y\":" + std::to_string(i / 5) + "}";
  }
  return s + "]";
}

// The first copy is written before the loop, so a count of 0 or less still gives one item.
std::string Repeat(const std::string& item, int count) {
  std::string s = item;
  for (int i = 1; i < count; ++i) s += "," + item;
  return s;
}

const std::string Board =
    R"({"BestScore":1234,"Ruby":56,"Themes":["classic","neon","wood"],"CurrentTheme":"neon","HasSaved":true,)"
    R"("SavedData":{"Numbers":[{"Value":2,"X":0,"Y":0},{"Value":4,"X":1,"Y":0},{"Value":8,"X":2,"Y":1},)"
    R"({"Value":16,"X":3,"Y":2},{"Value":1024,"X":4,"Y":5}],"GridPosX":-1.5,"GridPosY":0.1,"Score":777}})";
// Each list holds both a lone null and a run of two, and the runs come last.
const std::string NullEntries =
    R"({"Themes":["a",null,"b",null,null],"SavedData":{"Numbers":[null,{"Value":2,"X":1,"Y":3},null,null]}})";
// The text "x" comes three times in the list and once more as the current theme. InternStrings is
// one of the peer's keys, so the cases that use this text set ShapesGraph.
const std::string Interned = R"({"Themes":["x","x","y","x","z"],"CurrentTheme":"x","InternStrings":true})";

// GoogleTest finds this by argument-dependent lookup and shows the case's name in its messages;
// without it the struct would be printed as raw bytes.
void PrintTo(const InteropCase& c, std::ostream* os) { *os << c.Name; }

// A row is name, JSON, ShapesGraph and Untyped, the flags false when left out. CaseName turns the
// names into test names, so they must be unique and hold only letters, digits and underscores.
std::vector<InteropCase> Cases() {
  return {
      {"NewProfile", "{}"},
      {"Board", Board},
      {"NullFields", R"({"Themes":null,"CurrentTheme":null,"SavedData":{"Numbers":null,"Score":5}})"},
      {"NullEntries", NullEntries},
      {"EmptyStringsShareOneInstance", R"({"Themes":["","x",""],"CurrentTheme":""})"},
      {"NaNAndNegativeZero", R"({"HasSaved":true,"SavedData":{"GridPosX":"NaN","GridPosY":-0}})"},
      {"Infinities", R"({"SavedData":{"GridPosX":"Infinity","GridPosY":"-Infinity"}})"},
      {"Subnormals", R"({"SavedData":{"GridPosX":1.401298E-45,"GridPosY":-1.17549421E-38}})"},
      {"FloatExtremes", R"({"SavedData":{"GridPosX":3.40282347E+38,"GridPosY":1E-05}})"},
      {"FloatDigits", R"({"SavedData":{"GridPosX":1.00000083,"GridPosY":16777216}})"},
      {"IntegerLimits", R"({"BestScore":-2147483648,"Ruby":2147483647,"SavedData":{"Score":-1}})"},
      {"EscapesAndMultibyte",
       R"({"Themes":["hé世😀","tab\tnew\nline\"quote\\back","\u0001\u001f\u007f"],"CurrentTheme":"/"})"},
      {"TwoByteLengthPrefix", "{\"CurrentTheme\":\"" + std::string(200, 'a') + "\"}"},
      {"ThreeByteLengthPrefix", "{\"Themes\":[\"" + std::string(20000, 'z') + "\"]}"},
      {"FullBoard", "{\"HasSaved\":true,\"SavedData\":{\"Numbers\":" + Numbers(60) + ",\"Score\":99999}}"},
      {"LongNullRun", "{\"SavedData\":{\"Numbers\":" + Numbers(2, 300) + "}}"},
      {"SpareCapacity",
       R"({"Themes":["a"],"ThemesCapacity":10,"SavedData":{"Numbers":[{"Value":1}],"NumbersCapacity":300}})", true},
      {"Removals",
       R"({"Themes":["a","b","c","d","e"],"ThemesRemoveAt":[1,2],)"
       R"("SavedData":{"Numbers":[{"Value":1},{"Value":2},{"Value":3}],"NumbersRemoveAt":[0]}})",
       true},
      {"InternedStrings", Interned, true},
      {"SharedCurrentTheme", R"({"Themes":["classic","neon"],"CurrentTheme":"neon","ShareCurrentTheme":true})", true},
      {"TooSmallForAFloat", R"({"SavedData":{"GridPosX":1e-50,"GridPosY":-1e-50}})"},
      {"ListLongerThan65536", "{\"Themes\":[" + Repeat("null", 65537) + "]}"},
      {"RoomForMoreThan65536", R"({"Themes":["a"],"ThemesCapacity":100000})", true},
      {"ListAtTheSlotLimit", R"({"Themes":["a"],"ThemesCapacity":1048576})", true},
      {"UntypedBoard", Board, false, true},
      {"UntypedNullEntries", NullEntries, false, true},
      {"UntypedInterned", Interned, true, true},
  };
}

// Keeps the cases that can start from our own JSON reader: it refuses keys such as ThemesCapacity,
// and WeWrite asks the peer for typed records only. The loop keeps the temporary list alive, so
// its items can be moved out.
std::vector<InteropCase> PlainCases() {
  std::vector<InteropCase> plain;
  for (InteropCase& c : Cases()) {
    if (!c.ShapesGraph && !c.Untyped) plain.push_back(std::move(c));
  }
  return plain;
}

// ./test installs Mono, so a peer that cannot run is a failure; a machine
// without the peer's sources may switch these tests off, and is told so.
constexpr const char* OptOut = "UPSHOT_SKIP_DOTNET_PEER";

class Interop : public ::testing::TestWithParam<InteropCase> {
 protected:
  // Runs ahead of every test body. GTEST_SKIP and FAIL here both keep the body from running, so
  // the tests may use the peer without asking again whether it is available.
  void SetUp() override {
    if (Peer::Instance().Available()) return;
    // Only an empty value counts as unset; "0" switches the tests off just as "1" does.
    if (const char* skip = std::getenv(OptOut); skip != nullptr && *skip != '\0') {
      GTEST_SKIP() << "SKIPPED: " << OptOut << " is set, so save files are NOT checked against .NET ("
                   << Peer::Instance().Unavailable() << ")";
    }
    FAIL() << Peer::Instance().Unavailable() << " Without the .NET peer save files cannot be checked against .NET; set "
           << OptOut << "=1 to run the other tests without it.";
  }
  TestSupport::TempDir _dir;
};

// Gives the index of the first unequal byte. If one file is the start of the other, that is the
// shorter length: {1,2,3} and {1,2} give 2.
size_t FirstDifference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
  size_t i = 0;
  while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
  return i;
}

using DotNetWrites = Interop;
using WeWrite = Interop;

// The peer both writes the file and reads it back as JSON, and that JSON is the reference for our
// decoder, so keys the case leaves out need no expected values here.
TEST_P(DotNetWrites, FileReadsTheSameInOurs) {
  const InteropCase& c = GetParam();
  const Peer& peer = Peer::Instance();
  const auto theirs = _dir / "theirs.bin";
  const auto written = peer.Write(c.Json, theirs, c.Untyped);
  ASSERT_EQ(written.Status, 0) << written.Err;
  const auto read = peer.Read(theirs);
  ASSERT_EQ(read.Status, 0) << read.Err;

  const auto bytes = TestSupport::ReadBytes(theirs);
  const auto decoded = Vesk::DecodeProfile(bytes);
  ASSERT_TRUE(decoded) << decoded.Error();
  // Compared as text, which works because Shell has cut the final newline from the peer's output.
  EXPECT_EQ(Vesk::ProfileToJson(decoded.Value()), read.Out);

  // Only typed files are expected to come back byte for byte.
  if (c.Untyped) return;
  // The generic graph keeps capacity, _version and string sharing, so writing
  // it again must give .NET's bytes exactly.
  const auto graph = Nrbf::ReadGraph(bytes, Vesk::ProfileSchema());
  ASSERT_TRUE(graph) << graph.Error();
  const auto rewritten = Nrbf::WriteGraph(graph.Value(), Vesk::ProfileSchema());
  EXPECT_EQ(rewritten, bytes) << "first difference at byte " << FirstDifference(rewritten, bytes);
}

// Both sides start from the same JSON text: ours goes through ProfileFromJson and EncodeProfile,
// the peer's through its own writer with typed records.
TEST_P(WeWrite, DotNetsBytesAndDotNetReadsThemTheSame) {
  const InteropCase& c = GetParam();
  const Peer& peer = Peer::Instance();
  const auto parsed = Vesk::ProfileFromJson(c.Json);
  ASSERT_TRUE(parsed) << parsed.Error();
  const auto ours = Vesk::EncodeProfile(parsed.Value());

  const auto theirs = _dir / "theirs.bin";
  const auto written = peer.Write(c.Json, theirs);
  ASSERT_EQ(written.Status, 0) << written.Err;
  const auto expected = TestSupport::ReadBytes(theirs);
  // A mismatch does not end the test, so the reading below still shows whether the values differ
  // too.
  EXPECT_EQ(ours, expected) << "first difference at byte " << FirstDifference(ours, expected);

  const auto oursFile = _dir / "ours.bin";
  TestSupport::WriteBytes(oursFile, ours);
  const auto read = peer.Read(oursFile);
  ASSERT_EQ(read.Status, 0) << read.Err;
  // The case's JSON may leave keys out while the peer's answer has them all, so the parsed profile
  // is printed again for the comparison.
  EXPECT_EQ(read.Out, Vesk::ProfileToJson(parsed.Value()));
}

std::string CaseName(const ::testing::TestParamInfo<InteropCase>& p) { return p.param.Name; }

// The two aliases name one fixture, which gives two suites with separate lists of cases.
INSTANTIATE_TEST_SUITE_P(Profiles, DotNetWrites, ::testing::ValuesIn(Cases()), CaseName);
INSTANTIATE_TEST_SUITE_P(Profiles, WeWrite, ::testing::ValuesIn(PlainCases()), CaseName);

}  // namespace
