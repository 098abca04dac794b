// Opening addresses on a desktop: only web addresses reach the browser, a
// store link becomes the store's web page, and the address goes to the opener
// as one argument with no shell between, however it is spelled.
#include "engine/desktop/url_open.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "support/temp_dir.h"

namespace Engine {
namespace {
namespace fs = std::filesystem;

constexpr const char* kStore = "https://play.google.com/store/apps/details?id=";

TEST(UrlOpen, OnlyWebAddressesWithAHostAndNothingThatSplitsAnArgumentAreWebAddresses) {
  struct Case {
    const char* Url;
    bool Web;
  };
  for (const Case& c :
       {Case{"https://example.com/", true}, Case{"http://example.com", true},
        Case{"https://example.com/a?b=1&c=$(x);d|e", true}, Case{"HTTPS://example.com", false}, Case{"https://", false},
        Case{"https:///etc/passwd", false}, Case{"http://?q", false}, Case{"file:///etc/passwd", false},
        Case{"javascript:alert(1)", false}, Case{"--help", false}, Case{"market://details?id=a", false},
        Case{"", false}, Case{"https://example.com/a b", false}, Case{"https://example.com/\n", false},
        Case{"https://example.com/\"x", false}, Case{"https://example.com/'x", false},
        Case{"https://example.com/`x`", false}, Case{"https://example.com/\\x", false}}) {
    EXPECT_EQ(IsWebAddress(c.Url), c.Web) << c.Url;
  }
}

TEST(UrlOpen, AStoreLinkOpensAsTheStoresWebPageAndAnythingElseAsNothing) {
  struct Case {
    const char* Url;
    const char* Store;
    const char* Opens;
  };
  for (const Case& c :
       {Case{"market://details?id=com.vesk.upshot", kStore,
             "https://play.google.com/store/apps/details?id=com.vesk.upshot"},
        Case{"market://details?id=com.vesk.upshot", "", ""},
        Case{"market://details?id=com.vesk.upshot", "file:///tmp/", ""}, Case{"market://details?id=", kStore, ""},
        Case{"market://details?id=a&b", kStore, ""}, Case{"market://details?id=a b", kStore, ""},
        Case{"market://search?q=x", kStore, ""}, Case{"https://example.com/page", kStore, "https://example.com/page"},
        Case{"ftp://example.com/", kStore, ""}}) {
    EXPECT_EQ(WebAddressFor(c.Url, c.Store), c.Opens) << c.Url << " with " << c.Store;
  }
}

class DesktopBrowser : public ::testing::Test {
 protected:
  // A stand-in for xdg-open that writes each argument it gets on a line of its own.
  DesktopBrowser() {
    opener = dir / "fake-open";
    std::ofstream(opener) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \""
                          << (dir / "args").string() << ".tmp\"\nmv \"" << (dir / "args").string() << ".tmp\" \""
                          << (dir / "args").string() << "\"\n";
    fs::permissions(opener, fs::perms::owner_all);
  }
  // What the opener got, one argument a line; empty if it never ran.
  std::string Arguments() {
    for (int i = 0; i < 500 && !fs::exists(dir / "args"); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::ifstream in(dir / "args");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  TestSupport::TempDir dir;
  fs::path opener;
};

TEST_F(DesktopBrowser, TheAddressIsTheOpenersOneArgumentAndNothingInItRuns) {
  // What a shell would run, were there one: a command substitution, a list, a pipe.
  const std::string url = "https://example.com/a?b=1&c=$(touch${IFS}" + (dir / "ran").string() + ");d|e";
  ASSERT_TRUE(IsWebAddress(url));
  EXPECT_TRUE(OpenInDesktopBrowser(url, kStore, opener.string()).Ok());
  EXPECT_EQ(Arguments(), url + "\n");
  EXPECT_FALSE(fs::exists(dir / "ran"));
}

TEST_F(DesktopBrowser, TheStoreLinkOpensTheStoresWebPage) {
  EXPECT_TRUE(OpenInDesktopBrowser("market://details?id=com.vesk.upshot", kStore, opener.string()).Ok());
  EXPECT_EQ(Arguments(), std::string(kStore) + "com.vesk.upshot\n");
}

TEST_F(DesktopBrowser, WhatIsNoWebAddressNeverReachesTheOpener) {
  for (const char* url : {"file:///etc/passwd", "--version", "javascript:x", "market://details?id=x"}) {
    const Status said = OpenInDesktopBrowser(url, "", opener.string());
    ASSERT_FALSE(said.Ok()) << url;
    EXPECT_EQ(said.Error().back(), '.') << "one sentence";
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_FALSE(fs::exists(dir / "args"));
}

TEST_F(DesktopBrowser, AMissingOpenerIsOneSentence) {
  const Status said = OpenInDesktopBrowser("https://example.com/", kStore, (dir / "no-such-opener").string());
  ASSERT_FALSE(said.Ok());
  EXPECT_NE(said.Error().find("could not be started"), std::string::npos) << said.Error();
}

}  // namespace
}  // namespace Engine
