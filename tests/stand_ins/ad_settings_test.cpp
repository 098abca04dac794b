// The ad stand-in's settings from its three sources: ads.json, the command-line text
// and the runner's key and number.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "stand_ins/ads/ad_settings.h"
#include "support/temp_dir.h"

namespace {

TEST(AdSettings, TheOptionTextSetsEveryKey) {
  Sdk::AdSettings settings;
  // Spaces before a key and around the equals sign are skipped, as in " fill" and "latency = 2".
  // Zero is accepted for interstitialSeconds, though the next test has it refused for
  // videoSeconds.
  EXPECT_TRUE(
      Sdk::ApplyAdOptionString(" fill=0.25, latency = 2,fail=0.5,videoSeconds=3,interstitialSeconds=0", settings).Ok());
  EXPECT_EQ(settings,
            (Sdk::AdSettings{.Fill = 0.25, .Latency = 2, .Fail = 0.5, .VideoSeconds = 3, .InterstitialSeconds = 0}));
  EXPECT_TRUE(Sdk::ApplyAdOptionString("", settings).Ok()) << "no text changes nothing";
  EXPECT_EQ(settings.Fill, 0.25);
}

TEST(AdSettings, AWrongOptionTextSaysWhatAndChangesNothing) {
  struct Case {
    const char* text;
    // A fragment looked for anywhere in the error, so the rest of the wording is free to change.
    const char* says;
  };
  for (const Case& c :
       {Case{"fill=2", "\"fill\" must be from 0 to 1"}, Case{"fail=-0.1", "\"fail\" must be"},
        Case{"videoSeconds=0", "\"videoSeconds\" must be above 0"},
        Case{"latency=61", "\"latency\" must be from 0 to 60"}, Case{"latency=soon", "must be a number"},
        Case{"latency=nan", "must be a number"}, Case{"fill=0.5,speed=3", "no ad setting \"speed\""},
        Case{"fill", "key=value"}, Case{"fill=0.5,,", "key=value"}, Case{"=3", "key=value"}}) {
    SCOPED_TRACE(c.text);
    // Fresh settings for each case make the defaults the expected result. In "fill=0.5,speed=3"
    // the first pair is good, so a parser that stored pairs as it read them would leave Fill at
    // 0.5 and fail here.
    Sdk::AdSettings settings;
    const std::string error = Sdk::ApplyAdOptionString(c.text, settings).Error();
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
    EXPECT_EQ(settings, Sdk::AdSettings{}) << "all or nothing";
  }
}

TEST(AdSettings, TheRunnerSetsOneKeyAtATime) {
  Sdk::AdSettings settings;
  EXPECT_TRUE(Sdk::ApplyAdSetting("fill", 0, settings).Ok());
  EXPECT_TRUE(Sdk::ApplyAdSetting("latency", 1.5, settings).Ok());
  EXPECT_EQ(settings.Fill, 0);
  EXPECT_EQ(settings.Latency, 1.5);
  // Just past the upper bound of 1; the 0 set above has to survive the refusal.
  EXPECT_FALSE(Sdk::ApplyAdSetting("fill", 1.01, settings).Ok());
  EXPECT_EQ(settings.Fill, 0);
}

TEST(AdSettings, TheFileInTheDataFolder) {
  TestSupport::TempDir dir;
  const auto file = dir / Sdk::AdSettingsFileName;
  Sdk::AdSettings settings;
  EXPECT_TRUE(Sdk::ApplyAdSettingsFile(file, settings).Ok()) << "no file is no change and no complaint";
  EXPECT_EQ(settings, Sdk::AdSettings{});

  TestSupport::WriteText(file, R"({"fill": 0.5, "videoSeconds": 30})");
  EXPECT_TRUE(Sdk::ApplyAdSettingsFile(file, settings).Ok());
  // Keys the file does not name keep the value they had, here the defaults.
  EXPECT_EQ(settings, (Sdk::AdSettings{.Fill = 0.5, .VideoSeconds = 30}));

  struct Case {
    const char* text;
    const char* says;
  };
  for (const Case& c : {Case{"{\"fill\": 0.1,", "not valid JSON"}, Case{"[1, 2]", "must be a JSON object"},
                        Case{R"({"fill": "half"})", "must be a number"}, Case{R"({"fill": 3})", "from 0 to 1"},
                        Case{R"({"fil": 0.1})", "no ad setting"}}) {
    SCOPED_TRACE(c.text);
    TestSupport::WriteText(file, c.text);
    // The copy starts from fill 0.5 and videoSeconds 30, not from the defaults, so a failed load
    // that reset the settings would show as well as one that changed them halfway.
    Sdk::AdSettings kept = settings;
    const std::string error = Sdk::ApplyAdSettingsFile(file, kept).Error();
    // The message has to name the file besides the problem.
    EXPECT_NE(error.find(file.string()), std::string::npos) << error;
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
    EXPECT_EQ(kept, settings);
  }
  // Blank text is not valid JSON either, so getting "too big" for these 102400 bytes shows that
  // the size is judged before the text is parsed.
  TestSupport::WriteText(file, std::string(100 * 1024, ' '));
  EXPECT_NE(Sdk::ApplyAdSettingsFile(file, settings).Error().find("too big"), std::string::npos);
}

}  // namespace
