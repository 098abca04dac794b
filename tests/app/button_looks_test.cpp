// What the buttons look like, as pixels of the headless picture: the same colour
// for the same kind of button and the same caption size on every screen and
// popup, and PLAY ON showing what accepting will take.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/png.h"
#include "engine/ui/ui_rect.h"
#include "support/run_fixture.h"

namespace RunTests {
namespace {

int Distance(Engine::Rgba8 a, Engine::Rgba8 b) {
  return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}
bool IsGold(Engine::Rgba8 p) { return p.r > 220 && p.g > 150 && p.g < 220 && p.b < 110; }
bool IsRubyRed(Engine::Rgba8 p) { return p.r > 150 && p.g < 90 && p.r - p.g > 100; }
bool IsCaption(Engine::Rgba8 p) { return p.r > 225 && p.g > 225 && p.b > 225; }

// A button's pixels in the picture: its rectangle, rows from the top.
struct Area {
  const Engine::Bitmap* image;
  int left, top, width, height;
  template <class Test>
  int Count(Test test) const {
    int n = 0;
    for (int y = top; y < top + height; ++y)
      for (int x = left; x < left + width; ++x) n += test(image->At(x, y));
    return n;
  }
  // The colour of the middle row's pixels left of the caption: the button's own.
  Engine::Rgba8 Face() const { return image->At(left + width / 10, top + height / 2); }
  // How many rows hold caption pixels, over the button's height; read in the
  // middle of the button, clear of a badge on its corner.
  double CaptionShare() const {
    int first = -1, last = -1;
    for (int y = top; y < top + height; ++y)
      for (int x = left + width / 5; x < left + width * 7 / 10; ++x)
        if (IsCaption(image->At(x, y))) {
          if (first < 0) first = y;
          last = y;
          break;
        }
    return first < 0 ? 0 : static_cast<double>(last - first + 1) / height;
  }
};

class ButtonLooks : public RunFixture {
 public:
  const Engine::Bitmap& Picture() {
    const auto file = data / "look.png";
    EXPECT_EQ(Send({{"cmd", "screenshot"}, {"path", file.string()}})["ok"], true);
    std::ifstream in(file, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    picture = Engine::DecodePng(bytes).value_or(Engine::Bitmap{});
    return picture;
  }
  // The active element of that name (the top one), a little inside its edges.
  Area Of(const std::string& name) {
    for (Engine::UIRect* rect : World().FindObjectsOfType<Engine::UIRect>()) {
      if (rect->Name() != name || !rect->gameObject()->ActiveInHierarchy()) continue;
      const Engine::ScreenRect r = rect->GetScreenRect();
      const int inset = 2;
      return {&picture, static_cast<int>(std::lround(r.x)) + inset,
              picture.height - static_cast<int>(std::lround(r.y + r.h)) + inset,
              static_cast<int>(std::lround(r.w)) - 2 * inset, static_cast<int>(std::lround(r.h)) - 2 * inset};
    }
    ADD_FAILURE() << "no " << name;
    return {&picture, 0, 0, 0, 0};
  }
  void Offer(const std::string& ads) {
    StartRun(ads);
    Die();
    Seconds(1.3 + 0.5);
    ASSERT_EQ(Popups(), std::vector<std::string>{"OMC"});
  }
  Engine::Bitmap picture;
};

TEST_F(ButtonLooks, PlayOnShowsAVideoMarkWhenAVideoIsReadyAndTheRubyPriceOtherwise) {
  struct Case {
    const char* ads;
    bool video;
  };
  for (Case c : {Case{"fill=1,latency=0", true}, Case{"fill=0", false}}) {
    SCOPED_TRACE(c.ads);
    Offer(c.ads);
    Picture();
    const Area badge = Of("VideoMark");  // the price badge lies exactly over it
    const int area = badge.width * badge.height;
    const int gold = badge.Count(IsGold), red = badge.Count(IsRubyRed);
    if (c.video) {
      EXPECT_GT(gold, area / 20) << "the video mark";
      EXPECT_EQ(red, 0) << "no ruby: accepting costs none";
    } else {
      EXPECT_GT(red, area / 40) << "the ruby of the price";
      EXPECT_GT(gold, 0) << "the price's figure";
    }
  }
}

TEST_F(ButtonLooks, ButtonsOfOneKindLookAlikeOnEveryScreen) {
  struct Seen {
    std::string where;
    Engine::Rgba8 face;
    double caption;
  };
  std::vector<Seen> goButtons, iconButtons;
  auto look = [&](const std::string& where, const std::vector<std::string>& go, const std::vector<std::string>& icons) {
    Picture();
    for (const std::string& name : go) {
      const Area a = Of(name);
      goButtons.push_back({where + "/" + name, a.Face(), a.CaptionShare()});
    }
    for (const std::string& name : icons) iconButtons.push_back({where + "/" + name, Of(name).Face(), 0});
  };
  Start("fill=0", "Menu");
  Seconds(0.6);
  look("menu", {"PlayBtn"}, {"SettingBtn"});
  ASSERT_TRUE(Click("PlayBtn"));
  Seconds(0.3);
  look("gameplay", {"StartBtn"}, {"PauseBtn"});
  ASSERT_TRUE(Click("StartBtn"));
  ASSERT_TRUE(Click("PauseBtn"));
  Seconds(0.6);
  look("pause", {"ResumeBtn"}, {});
  ASSERT_TRUE(Click("ResumeBtn"));
  Seconds(0.6);
  Die();
  Seconds(1.3 + 0.5);
  look("one more chance", {"WatchBtn"}, {});
  ASSERT_TRUE(Click("CloseBtn"));
  Seconds(0.3 + 1.05 + 0.6);
  ASSERT_EQ(Popups(), std::vector<std::string>{"GameOver"});
  look("game over", {"ReplayBtn"}, {"SettingBtn"});

  for (const Seen& s : goButtons) {
    SCOPED_TRACE(s.where);
    EXPECT_LE(Distance(s.face, goButtons.front().face), 6) << "the colour of the way on";
    EXPECT_NEAR(s.caption, goButtons.front().caption, 0.02) << "the caption's share of the height";
    EXPECT_GT(s.caption, 0.15);
  }
  for (const Seen& s : iconButtons) {
    SCOPED_TRACE(s.where);
    EXPECT_LE(Distance(s.face, iconButtons.front().face), 6);
  }
}

}  // namespace
}  // namespace RunTests
