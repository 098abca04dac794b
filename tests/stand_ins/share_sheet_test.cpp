// The share sheet's desktop stand-in: the picture lands in the cache folder, the text on
// the clipboard, and the game hears where it went.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/log.h"
#include "engine/render/png.h"
#include "stand_ins/share/desktop_share_sheet.h"
#include "support/temp_dir.h"

namespace {

// Shares small pictures through one sheet and checks what comes back from several places: the
// returned result, the files under the cache folder, the clipboard text, the share count and what
// OnShared listeners hear. The fixture gives each test a fresh temporary folder and an in-memory
// clipboard, so nothing carries over on disk. Pictures made from the same colour have the same
// pixels, which lets a decoded file be compared with a newly made picture. Successful shares, a
// link in the way, refused names and attachments are each covered.
Engine::Bitmap Picture(Engine::Rgba8 colour) {
  Engine::Bitmap bitmap(3, 2, colour);
  // One pixel, in the last column and row, differs from the fill, so a PNG that came back flipped
  // or with its channels swapped would not compare equal.
  bitmap.At(2, 1) = {1, 2, 3, 255};
  return bitmap;
}

class ShareSheetTest : public ::testing::Test {
 protected:
  TestSupport::TempDir dir;
  // Members are built in the order they are declared: this path needs dir, and the sheet below
  // needs both this path and the clipboard.
  std::filesystem::path cache = dir / "cache";  // not there yet
  Sdk::MemoryClipboard clipboard;
  Sdk::DesktopShareSheet sheet{cache, clipboard};
};

TEST_F(ShareSheetTest, SharingTwiceReplacesThePictureWithTheCurrentOne) {
  std::vector<Sdk::ShareResult> heard;
  sheet.OnShared.Add([&](const Sdk::ShareResult& result) { heard.push_back(result); });
  // Red first, then blue, under one file name: if the second share left the first file in place,
  // the pixels read back would be red and the comparison would fail.
  for (Engine::Rgba8 colour : {Engine::Rgba8{200, 0, 0, 255}, Engine::Rgba8{0, 0, 200, 255}}) {
    const Sdk::ShareResult result = sheet.ShareImage(Picture(colour), "shared_screenshot.png", "look: details?id=x");
    ASSERT_TRUE(result.Ok) << result.Message;
    EXPECT_EQ(result.SavedPath, (cache / "shared_screenshot.png").string());
    EXPECT_NE(result.Message.find(result.SavedPath), std::string::npos);
    auto decoded = Engine::DecodePng(TestSupport::ReadBytes(result.SavedPath));
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->pixels, Picture(colour).pixels);
  }
  EXPECT_EQ(clipboard.Text(), "look: details?id=x");
  // Two shares count as two although only one file remains, since the second replaced the first.
  EXPECT_EQ(sheet.ShareCount(), 2);
  EXPECT_EQ(heard.size(), 2u);
}

// Truncating and writing through a link would overwrite wherever it points.
TEST_F(ShareSheetTest, ALinkInThePicturesPlaceIsReplacedNotWrittenThroughAndSaid) {
  // The log is reached through static calls and outlives the test. Clearing it here means the
  // warning found below came from this share, and clearing it again at the end keeps that warning
  // from later tests.
  Engine::Log::Clear();
  std::filesystem::create_directories(cache);
  const auto target = dir / "precious.txt";
  TestSupport::WriteText(target, "kept");
  std::filesystem::create_symlink(target, cache / "shared_screenshot.png");
  const Sdk::ShareResult result = sheet.ShareImage(Picture({9, 9, 9, 255}), "shared_screenshot.png", "text");
  ASSERT_TRUE(result.Ok) << result.Message;
  EXPECT_EQ(TestSupport::ReadText(target), "kept");
  // The kept text alone would also hold if nothing had been written; this and the decode below
  // show that a real file now stands where the link was.
  EXPECT_FALSE(std::filesystem::is_symlink(cache / "shared_screenshot.png"));
  EXPECT_TRUE(Engine::DecodePng(TestSupport::ReadBytes(cache / "shared_screenshot.png")));
  EXPECT_TRUE(Engine::Log::Contains(Engine::LogLevel::Warning, "is a symbolic link"));
  Engine::Log::Clear();
}

TEST_F(ShareSheetTest, WhatCannotBeWrittenIsNotSharedAndSaysSo) {
  struct Case {
    const char* name;
    Engine::Bitmap image;
    const char* says;
  };
  // A folder with the picture's name makes the last case fail at the writing, although "taken.png"
  // is a plain name.
  std::filesystem::create_directories(cache / "taken.png");
  for (const Case& c :
       {Case{"../outside.png", Picture({}), "not a plain file name"}, Case{"", Picture({}), "not a plain file name"},
        Case{"empty.png", Engine::Bitmap{}, "no picture"}, Case{"taken.png", Picture({}), "taken.png"}}) {
    SCOPED_TRACE(c.name);
    std::vector<Sdk::ShareResult> heard;
    const auto id = sheet.OnShared.Add([&](const Sdk::ShareResult& result) { heard.push_back(result); });
    const Sdk::ShareResult result = sheet.ShareImage(c.image, c.name, "text");
    // The handler holds a reference to this pass's `heard`, while the sheet lives on into the next
    // pass, so it has to go before the vector does.
    sheet.OnShared.Remove(id);
    EXPECT_FALSE(result.Ok);
    EXPECT_NE(result.Message.find(c.says), std::string::npos) << result.Message;
    EXPECT_EQ(heard.size(), 1u) << "the game hears of the failure too";
  }
  // Four refusals in a row must leave no trace: the text is not copied either, and failures are
  // not counted.
  EXPECT_EQ(clipboard.Text(), "");
  EXPECT_EQ(sheet.ShareCount(), 0);
  // Joined to the cache folder, "../outside.png" would land here, one level up.
  EXPECT_FALSE(std::filesystem::exists(dir / "outside.png"));
}

// A run's replay goes beside the picture, byte for byte; a name that is not a
// plain one, or the picture's own, shares nothing at all.
TEST_F(ShareSheetTest, AnAttachedFileIsWrittenBesideThePictureOrNothingIsShared) {
  // The zero byte in the middle would cut the data short if it were ever handled as a C string.
  const Sdk::ShareAttachment replay{"shared_run.replay", {0x55, 0x50, 0x00, 0xff, 0x0a}};
  const Sdk::ShareResult result = sheet.ShareImage(Picture({1, 1, 1, 255}), "shared_screenshot.png", "t", replay);
  ASSERT_TRUE(result.Ok) << result.Message;
  EXPECT_EQ(result.AttachedPath, (cache / "shared_run.replay").string());
  EXPECT_EQ(TestSupport::ReadBytes(cache / "shared_run.replay"), replay.Bytes);
  EXPECT_TRUE(Engine::DecodePng(TestSupport::ReadBytes(cache / "shared_screenshot.png")));
  EXPECT_NE(result.Message.find("shared_run.replay"), std::string::npos);

  for (const char* name : {"../shared_run.replay", "", "sub/run.replay", "shared_screenshot.png"}) {
    SCOPED_TRACE(name);
    // The accepted share above left a picture here, which would make the check below fail whatever
    // the sheet did.
    std::filesystem::remove_all(cache);
    const Sdk::ShareResult refused =
        sheet.ShareImage(Picture({1, 1, 1, 255}), "shared_screenshot.png", "t", {name, replay.Bytes});
    EXPECT_FALSE(refused.Ok);
    // The picture's own name is good in each pass, so its absence shows that a bad attachment name
    // stops the whole share.
    EXPECT_FALSE(std::filesystem::exists(cache / "shared_screenshot.png"));
    EXPECT_TRUE(refused.AttachedPath.empty());
  }
  // No bytes: the picture alone, as without an attachment.
  const Sdk::ShareResult alone = sheet.ShareImage(Picture({1, 1, 1, 255}), "shared_screenshot.png", "t", {"x", {}});
  ASSERT_TRUE(alone.Ok) << alone.Message;
  EXPECT_TRUE(alone.AttachedPath.empty());
  // An attachment without bytes must not leave an empty file behind.
  EXPECT_FALSE(std::filesystem::exists(cache / "x"));
}

}  // namespace
