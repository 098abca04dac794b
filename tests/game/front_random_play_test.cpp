// Random play on the menu and its popups: taps on every button and entry and
// anywhere at all, the back key, frames of any length between, quick enough
// to land inside transitions. Whatever the order, rubies are only ever spent
// on themes, at their price; the current theme is always owned; no popup is
// open twice; the shop shows one entry per theme while open; and the game
// quits only from the confirmation's "yes".
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>

#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_dispatcher.h"
#include "game/screens/popups/theme.h"
#include "game/ui/theme_list.h"
#include "support/front_fixture.h"

namespace FrontTests {
namespace {

class FrontRandomPlay : public FrontFixture {
 protected:
  // Whether a tap there is one on "yes" once the box has zoomed in (its
  // buttons are connected when it is fully shown), never while it fades out.
  bool OnYes(Engine::Vector2 at) const {
    Engine::UIRect* yes = Element("MessageboxYesBtn");
    if (!yes) return false;
    const auto* button = yes->gameObject()->GetComponent<Engine::Button>();
    if (button->OnClick.Count() == 0 || !button->AcceptsClicks()) return false;
    // The topmost element there must be the button (or a part of it).
    const std::vector<Engine::Graphic*> hits = world->Ui().RaycastAll(at);
    for (Engine::GameObject* o = hits.empty() ? nullptr : hits.front()->gameObject(); o; o = o->Parent())
      if (o == yes->gameObject()) return true;
    return false;
  }
  int Spent() const {
    int spent = 0;
    for (const std::string& id : Profile().Themes())
      if (id != Themes().Default) spent += G::GetTheme(id)->Price;
    return spent;
  }
};

TEST_F(FrontRandomPlay, RubiesBuyThemesOnlyAtTheirPriceAndThePopupsStayInOrder) {
  const std::vector<std::string> names{"ThemeBtn",         "SettingBtn",    "SoundToggle",   "VibrateToggle",
                                       "LeaderboardBtn",   "ThemeCloseBtn", "Theme_classic", "Theme_candy",
                                       "Theme_ocean",      "Theme_forest",  "Theme_neon",    "MessageboxNoBtn",
                                       "MessageboxYesBtn", "RatingNoBtn",   "RatingYesBtn"};
  for (uint32_t seed = 1; seed <= 16; ++seed) {
    SCOPED_TRACE(seed);
    Restart();
    device = {};
    Boot();
    std::mt19937 random(seed);
    Profile().AddRuby(std::uniform_int_distribution<int>(0, 600)(random));
    // Earlier rounds' purchases are kept, as they would be.
    const int rubies = Profile().Ruby() + Spent();
    bool yesTapped = false;
    for (int step = 0; step < 250 && !device.QuitRequested(); ++step) {
      const int action = std::uniform_int_distribution<int>(0, 9)(random);
      if (action < 6) {
        const std::string& name = names[random() % names.size()];
        // Every other round never aims at "yes", so that it plays on for longer.
        if (seed % 2 == 0 && name == "MessageboxYesBtn") continue;
        if (Engine::UIRect* target = Element(name)) {
          yesTapped |= OnYes(target->GetScreenRect().Center());
          Click(name);
        }
      } else if (action == 6) {
        PressKey(Engine::Key::Escape);
      } else if (action == 7) {
        // Anywhere on the screen.
        const Engine::Vector2 at{static_cast<float>(random() % 1080), static_cast<float>(random() % 1920)};
        yesTapped |= OnYes(at);
        world->GetInput().QueuePress(at);
        Frames(1);
        world->GetInput().QueueRelease(at);
        Frames(1);
      } else if (action == 8 && Manager().Current() == "Menu") {
        Manager().Popup("Rating", true);  // as a game over would, over the menu
      } else {
        Frames(std::uniform_int_distribution<int>(0, 20)(random));
      }
      if (world->ActiveSceneName() != "Menu") break;  // PLAY was hit through a gap: the round ends

      ASSERT_GE(Profile().Ruby(), 0);
      ASSERT_EQ(Profile().Ruby() + Spent(), rubies) << "rubies go to themes at their price, and only there";
      ASSERT_TRUE(Profile().CurrentTheme() && Profile().HasTheme(*Profile().CurrentTheme()));
      std::vector<std::string> open = Popups();
      std::sort(open.begin(), open.end());
      ASSERT_EQ(std::adjacent_find(open.begin(), open.end()), open.end()) << "a popup open twice";
      if (auto* shop = dynamic_cast<Scenes::Popups::Theme*>(Manager().FindPopup("Theme"));
          shop && Manager().Current() == "Theme") {
        const size_t entries = shop->ThemeList->Items().size();
        ASSERT_TRUE(entries == 0 || entries == Themes().Themes.size()) << "none while it zooms in, then all";
      }
      ASSERT_EQ(device.QuitRequested(), yesTapped) << "quit only from the confirmation's yes";
    }
  }
}

}  // namespace
}  // namespace FrontTests
