// What an operator may name as the remote configuration's source, the document of named
// values it must hold, and the cloud settings file.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "stand_ins/remote_config/cloud_settings.h"
#include "stand_ins/remote_config/remote_values.h"
#include "stand_ins/remote_config/url_fetch.h"
#include "support/temp_dir.h"

namespace {

TEST(RemoteConfigSource, AddressesAndPathsBecomeUrls) {
  struct Case {
    const char* source;
    const char* url;
  };
  for (Case c : {Case{"http://127.0.0.1:8000/c.json", "http://127.0.0.1:8000/c.json"},
                 Case{"https://example.org/c", "https://example.org/c"},
                 Case{"file:///srv/c.json", "file:///srv/c.json"}, Case{"/srv/c.json", "file:///srv/c.json"},
                 Case{"c.json", "file:///base/dir/c.json"}, Case{"../up/c.json", "file:///base/up/c.json"},
                 Case{"my config#1.json", "file:///base/dir/my%20config%231.json"}}) {
    SCOPED_TRACE(c.source);
    const Engine::Result<std::string> url = Sdk::ResolveSource(c.source, "/base/dir");
    ASSERT_TRUE(url.Ok()) << url.Error();
    EXPECT_EQ(url.Value(), c.url);
  }
}

TEST(RemoteConfigSource, OtherSchemesAndRelativeFileUrlsAreRefusedWithASentence) {
  for (const char* source : {"ftp://host/c.json", "file://c.json", "gopher://x", ""}) {
    SCOPED_TRACE(source);
    const Engine::Result<std::string> url = Sdk::ResolveSource(source, "/base");
    ASSERT_FALSE(url.Ok());
    EXPECT_EQ(url.Error().back(), '.');
  }
}

TEST(RemoteValues, StringsAreTakenAsTheirTextAndOtherValuesAsTheirJson) {
  Engine::Result<Sdk::RemoteValues> read =
      Sdk::ParseRemoteValues(R"({"configs": "{\"versions\":1}", "inline": {"versions": 2}, "n": 3})");
  ASSERT_TRUE(read.Ok()) << read.Error();
  Sdk::RemoteValues& values = read.Value();
  // The string loses its JSON quoting and is handed over as the text inside it. The object and the
  // number are written out again as compact JSON, so the space after the colon in "inline" is
  // gone. Either way of writing a value gives the reader the same kind of text.
  EXPECT_EQ(values["configs"], R"({"versions":1})");
  EXPECT_EQ(values["inline"], R"({"versions":2})");
  EXPECT_EQ(values["n"], "3");
}

TEST(RemoteValues, ADocumentThatIsNoObjectIsRefused) {
  // A document that is read by mistake yields "(read)", so the comparison fails with a clear text
  // and Error() is asked only of a failure.
  const auto problem = [](std::string_view document) {
    const Engine::Result<Sdk::RemoteValues> read = Sdk::ParseRemoteValues(document);
    return read.Ok() ? std::string("(read)") : read.Error();
  };
  // These messages have no subject and no full stop: they are the end of a sentence whose
  // beginning the caller supplies.
  EXPECT_EQ(problem("{\"configs\": "), "is not valid JSON");
  EXPECT_EQ(problem("[1, 2]"), "is not a JSON object of named values");
  EXPECT_EQ(problem(""), "is not valid JSON");
}

TEST(CloudSettings, TheFileSetsEachKeyAndAWrongOneLeavesAllAsTheyWere) {
  TestSupport::TempDir dir;
  const auto file = dir / Sdk::CloudSettingsFileName;
  Sdk::CloudSettings settings;
  EXPECT_TRUE(Sdk::ApplyCloudSettingsFile(file, settings).Ok()) << "no file, no change";
  EXPECT_EQ(settings, Sdk::CloudSettings{});

  // Zero is the lowest fetch interval allowed, so this also covers that edge of the range; -1 is
  // refused below.
  TestSupport::WriteText(file, R"({"source": "http://127.0.0.1:9/c", "timeout": 0.5, "minimumFetchInterval": 0,
                                   "dependencies": "UnavailableMissing"})");
  EXPECT_TRUE(Sdk::ApplyCloudSettingsFile(file, settings).Ok());
  EXPECT_EQ(settings, (Sdk::CloudSettings{.Source = "http://127.0.0.1:9/c",
                                          .Timeout = 0.5,
                                          .MinimumFetchInterval = 0,
                                          .Dependencies = Sdk::DependencyStatus::UnavailableMissing}));

  struct Case {
    const char* text;
    const char* error;
  };
  const std::string prefix = "The cloud settings in " + file.string() + " were not used: ";
  // The first case pairs a bad timeout with a source that is a proper text. If keys were applied
  // as they are read, the source could change before the timeout is refused, so all must be
  // checked before any is set.
  for (Case c :
       {Case{R"({"timeout": 0, "source": "x"})", "the cloud setting \"timeout\" must be from 0.1 to 120 seconds."},
        Case{R"({"minimumFetchInterval": -1})",
             "the cloud setting \"minimumFetchInterval\" must be from 0 to 86400 seconds."},
        Case{R"({"dependencies": "Fine"})",
             "the cloud setting \"dependencies\" must name a status such as \"Available\" or "
             "\"UnavailableOther\"."},
        Case{R"({"source": 3})", "the cloud setting \"source\" must be a text."},
        Case{R"({"latency": 1})",
             "there is no cloud setting \"latency\"; the settings are source, timeout, minimumFetchInterval "
             "and dependencies."},
        Case{"[]", "the cloud settings must be a JSON object."}, Case{"{", "the file is not valid JSON."}}) {
    SCOPED_TRACE(c.text);
    TestSupport::WriteText(file, c.text);
    // The settings still hold the values of the good file above, not the defaults, so a refusal
    // that reset them to defaults would show up as well.
    Sdk::CloudSettings before = settings;
    EXPECT_EQ(Sdk::ApplyCloudSettingsFile(file, settings).Error(), prefix + c.error);
    EXPECT_EQ(settings, before);
  }
}

}  // namespace
