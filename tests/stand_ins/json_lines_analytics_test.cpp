// The analytics stand-in: one JSON line per event with its time, name, parameters in
// order and the user properties, nothing while collection is off, and a file that never
// grows past its size, dropping its oldest lines.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "stand_ins/analytics/json_lines_analytics.h"
#include "support/lock_held_elsewhere.h"
#include "support/temp_dir.h"

namespace {
using nlohmann::ordered_json;

// The quarter of a second makes the milliseconds visible in the written time, as "12:00:00.250Z".
const auto kNoon =
    std::chrono::sys_days{std::chrono::May / 1 / 2024} + std::chrono::hours(12) + std::chrono::milliseconds(250);

// Parsing throws on a line that is not whole JSON, so reading the log through here also checks
// that no line was cut. The ordered type keeps the keys as written, which lets the tests compare
// dumps character by character.
std::vector<ordered_json> Lines(const std::filesystem::path& file) {
  std::vector<ordered_json> lines;
  std::istringstream text(TestSupport::ReadText(file));
  for (std::string line; std::getline(text, line);) lines.push_back(ordered_json::parse(line));
  return lines;
}

class AnalyticsTest : public ::testing::Test {
 protected:
  // The clock always answers the same moment, so equal events give lines of equal bytes.
  Sdk::JsonLinesAnalytics make(size_t maxBytes = Sdk::JsonLinesAnalytics::kDefaultMaxBytes) {
    return Sdk::JsonLinesAnalytics(file, maxBytes, [] { return kNoon; });
  }
  TestSupport::TempDir dir;
  // Built from the folder above it, so it has to stay declared after it.
  std::filesystem::path file = dir / Sdk::JsonLinesAnalytics::FileName;
};

// Of three equal events only the middle one falls while collection is on. The first must not even
// create the file, and neither of the other two is kept for later.
TEST_F(AnalyticsTest, NothingIsRecordedWhileCollectionIsOff) {
  auto analytics = make();
  analytics.LogEvent("login");
  EXPECT_FALSE(std::filesystem::exists(file));
  analytics.SetAnalyticsCollectionEnabled(true);
  analytics.LogEvent("login");
  analytics.SetAnalyticsCollectionEnabled(false);
  analytics.LogEvent("login");
  EXPECT_EQ(Lines(file).size(), 1u);
  EXPECT_EQ(analytics.EventsLogged(), 1);
}

TEST_F(AnalyticsTest, EachEventIsOneLineWithItsParametersInOrderAndTheUserProperties) {
  TestSupport::WriteText(file, "{\"name\":\"earlier\"}\n");
  auto analytics = make();
  analytics.SetAnalyticsCollectionEnabled(true);
  analytics.LogEvent("login");
  analytics.SetUserProperty("sign_up_method", "Email");
  analytics.SetUserProperty("sign_up_method", "Google");
  // The value is past what 32 bits hold, the ratio is exact in binary and so prints as 0.5, and
  // the quotes in the last text must come out escaped.
  analytics.LogEvent("spend_virtual_currency", {{"item_name", std::string("theme")},
                                                {"value", int64_t{9000000000}},
                                                {"ratio", 0.5},
                                                {"virtual_currency_name", std::string("ruby \"red\"")}});

  const auto lines = Lines(file);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0]["name"], "earlier") << "appended to what was there";
  // This event came before any user property was set, so its object is empty; a line carries the
  // properties as they stood when it was logged.
  EXPECT_EQ(lines[1].dump(),
            R"({"time":"2024-05-01T12:00:00.250Z","name":"login","parameters":{},"userProperties":{}})");
  EXPECT_EQ(lines[2].dump(),
            R"({"time":"2024-05-01T12:00:00.250Z","name":"spend_virtual_currency","parameters":{"item_name":"theme",)"
            R"("value":9000000000,"ratio":0.5,"virtual_currency_name":"ruby \"red\""},)"
            R"("userProperties":{"sign_up_method":"Google"}})");
  EXPECT_EQ(analytics.EventsLogged(), 2);
}

TEST_F(AnalyticsTest, EachUserPropertyKeepsItsOwnValue) {
  auto analytics = make();
  analytics.SetAnalyticsCollectionEnabled(true);
  analytics.SetUserProperty("sign_up_method", "Email");
  analytics.SetUserProperty("theme", "dark");
  // Setting a property again replaces its value only, and the theme set in between stays as it
  // was.
  analytics.SetUserProperty("sign_up_method", "Google");
  analytics.LogEvent("login");
  EXPECT_EQ(Lines(file).at(0)["userProperties"].dump(), R"({"sign_up_method":"Google","theme":"dark"})");
}

// The line as written: a parameter named twice keeps its first place and its last value,
// and text that is not UTF-8 is written with the replacement character, not dropped.
TEST_F(AnalyticsTest, AParameterNamedTwiceKeepsItsPlaceAndBrokenTextIsReplaced) {
  auto analytics = make();
  analytics.SetAnalyticsCollectionEnabled(true);
  // The byte ff cannot occur in UTF-8, and the c3 below begins a two-byte character that never
  // ends. Each becomes one replacement character, the bytes ef bf bd, and the letters around it
  // stay.
  analytics.SetUserProperty("theme", "d\xffrk");
  analytics.LogEvent("level_up", {{"level", int64_t{2}}, {"character", std::string("a\xc3")}, {"level", int64_t{3}}});
  EXPECT_EQ(TestSupport::ReadText(file),
            "{\"time\":\"2024-05-01T12:00:00.250Z\",\"name\":\"level_up\",\"parameters\":{\"level\":3,"
            "\"character\":\"a\xef\xbf\xbd\"},\"userProperties\":{\"theme\":\"d\xef\xbf\xbdrk\"}}\n");
}

TEST_F(AnalyticsTest, ALineThatFillsTheFileExactlyIsAppendedAndNothingDropped) {
  TestSupport::WriteText(file, "{\"name\":\"earlier\"}\n");
  const size_t before = std::filesystem::file_size(file);
  // Measures how long one such line is, newline included, by writing the same event with the same
  // clock to a file of its own.
  auto probe =
      Sdk::JsonLinesAnalytics(dir / "probe.jsonl", Sdk::JsonLinesAnalytics::kDefaultMaxBytes, [] { return kNoon; });
  probe.SetAnalyticsCollectionEnabled(true);
  probe.LogEvent("login");
  const size_t line = std::filesystem::file_size(dir / "probe.jsonl");

  // The limit is exactly the old content plus the new line, so a comparison that treated a full
  // file as too big would drop the earlier line.
  auto analytics = make(before + line);
  analytics.SetAnalyticsCollectionEnabled(true);
  analytics.LogEvent("login");
  EXPECT_EQ(std::filesystem::file_size(file), before + line);
  EXPECT_EQ(Lines(file).size(), 2u);
}

// Appending through a link would write wherever it points, with the game's rights.
TEST_F(AnalyticsTest, ALinkInTheLogsPlaceIsReplacedNotFollowedAndSaid) {
  // The log is shared by the tests of the process, so it is emptied first to keep an older warning
  // from passing for this one, and emptied again at the end.
  Engine::Log::Clear();
  const auto target = dir / "elsewhere.txt";
  TestSupport::WriteText(target, "not the game's\n");
  std::filesystem::create_symlink(target, file);
  auto analytics = make();
  analytics.SetAnalyticsCollectionEnabled(true);
  analytics.LogEvent("login");
  EXPECT_EQ(TestSupport::ReadText(target), "not the game's\n");
  EXPECT_FALSE(std::filesystem::is_symlink(file));
  EXPECT_EQ(Lines(file).size(), 1u);
  EXPECT_TRUE(Engine::Log::Contains(Engine::LogLevel::Warning, "is a symbolic link"));
  Engine::Log::Clear();
}

// The log may have grown far past its size (written by something else, or an older
// version): the newest lines are kept, read from the end without reading it whole.
TEST_F(AnalyticsTest, ALogFarPastItsSizeKeepsItsNewestLines) {
  {
    // The inner block closes the stream, so all of this is in the file before the analytics object
    // looks at it.
    std::ofstream out(file, std::ios::binary);
    out << "{\"name\":\"oldest\"}\n";
    out.seekp(64 << 20);  // a hole: 64 MB that take no room on the disk
    out << "a line cut by the hole\n";
    // Ten lines of 22 bytes and forty of 23 make 1140 bytes, more than the limit of 1000 used
    // below, so even some of these late lines have to go.
    for (int i = 0; i < 50; ++i) out << "{\"name\":\"late\",\"n\":" << i << "}\n";
  }
  auto analytics = make(1000);
  analytics.SetAnalyticsCollectionEnabled(true);
  analytics.LogEvent("login");
  EXPECT_LE(std::filesystem::file_size(file), 1000u);
  const auto lines = Lines(file);  // every line whole
  ASSERT_GE(lines.size(), 3u);
  // The last line is the new event, so the one before it must be the newest of the old ones.
  EXPECT_EQ(lines[lines.size() - 2]["n"], 49);
  EXPECT_EQ(lines.back()["name"], "login");
  EXPECT_EQ(analytics.EventsLogged(), 1);
}

TEST_F(AnalyticsTest, ACopyWithoutTheDataFoldersLockRecordsNothing) {
  TestSupport::LockHeldElsewhere other(dir.Path());
  // Without the lock really held elsewhere the checks below would prove nothing.
  ASSERT_TRUE(other.Held());
  auto analytics = make();
  analytics.SetAnalyticsCollectionEnabled(true);
  analytics.LogEvent("login");
  EXPECT_FALSE(std::filesystem::exists(file));
  EXPECT_EQ(analytics.EventsLogged(), 0);
  Engine::Log::Clear();
}

TEST_F(AnalyticsTest, TheFileKeepsUnderItsSizeByDroppingTheOldestLines) {
  constexpr size_t kMax = 1000;
  auto analytics = make(kMax);
  analytics.SetAnalyticsCollectionEnabled(true);
  for (int i = 0; i < 200; ++i) {
    // The padding runs from 0 to 36 letters and starts over, so the lines differ in length and the
    // cut falls at ever different places.
    analytics.LogEvent("shot", {{"n", int64_t{i}}, {"pad", std::string(static_cast<size_t>(i % 37), 'x')}});
    ASSERT_LE(std::filesystem::file_size(file), kMax) << "after event " << i;
    const auto lines = Lines(file);  // every line whole
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back()["parameters"]["n"], i) << "the newest is always kept";
    // Neighbours must differ by exactly one, so a line lost from the middle would show as a gap.
    for (size_t k = 1; k < lines.size(); ++k)
      ASSERT_EQ(lines[k]["parameters"]["n"].get<int>(), lines[k - 1]["parameters"]["n"].get<int>() + 1)
          << "only the oldest go, in order";
  }
  // Counts the events written, also those whose lines have since been dropped to make room.
  EXPECT_EQ(analytics.EventsLogged(), 200);
}

TEST_F(AnalyticsTest, AnEventThatCannotBeWrittenIsSaidOnceAndNotCounted) {
  Engine::Log::Clear();
  std::filesystem::create_directories(file);  // a folder where the file should be
  auto analytics = make();
  analytics.SetAnalyticsCollectionEnabled(true);
  analytics.LogEvent("login");
  analytics.LogEvent("login");
  // Two events fail but a single warning is expected, so a log that cannot be written does not
  // flood the warnings.
  long warnings = 0;
  for (const auto& entry : Engine::Log::Entries())
    warnings += entry.Text.starts_with("An analytics event was not recorded: ") ? 1 : 0;
  EXPECT_EQ(warnings, 1);
  EXPECT_EQ(analytics.EventsLogged(), 0);

  // The time field alone is longer than 20 bytes, so dropping old lines could never make this
  // event fit.
  auto tiny = Sdk::JsonLinesAnalytics(dir / "tiny.jsonl", 20, [] { return kNoon; });
  tiny.SetAnalyticsCollectionEnabled(true);
  tiny.LogEvent("login");
  EXPECT_EQ(tiny.EventsLogged(), 0) << "a line longer than the whole file is not written";
  EXPECT_FALSE(std::filesystem::exists(dir / "tiny.jsonl"));
  Engine::Log::Clear();
}

}  // namespace
