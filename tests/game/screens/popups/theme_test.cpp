// The theme shop: every theme with its price, buying with rubies, using an
// owned theme, the selected mark, nothing at all when rubies are short; and
// the board drawn in the theme chosen there.
#include <gtest/gtest.h>

#include <cmath>

#include "content/sprites/sprite_catalog.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/render/software_backend.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "game/gameplay/cell.h"
#include "game/gameplay/grid.h"
#include "game/gameplay/number.h"
#include "game/screens/popups/theme.h"
#include "game/ui/theme_item.h"
#include "game/ui/theme_list.h"
#include "tests/game/support/front_fixture.h"

namespace FrontTests {
namespace {

// What an entry shows.
struct Entry {
  std::string Name;
  std::string Price;  // the price, "USE" or "SELECTED"
  // The icon goes with a price; the tests expect false where the text is "USE" or "SELECTED".
  bool RubyIcon = false;
  bool operator==(const Entry&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Entry;
// without it a failed comparison would print raw bytes.
void PrintTo(const Entry& e, std::ostream* os) {
  *os << "{" << e.Name << ", " << e.Price << (e.RubyIcon ? ", ruby" : "") << "}";
}

class ThemeShopTest : public FrontFixture {
 protected:
  // Every test body starts with the game already booted; a test that restarts has to call Boot
  // again itself.
  ThemeShopTest() { Boot(); }

  // Sets the balance to an exact figure by adding the difference: going from 49 to 0 adds -49.
  void GiveRubies(int rubies) { Profile().AddRuby(rubies - Profile().Ruby()); }
  // From the menu, as a player opens it; the entries are there once the zoom has ended.
  void OpenShop() {
    ASSERT_TRUE(Click("ThemeBtn"));
    Advance(0.3);
    ASSERT_EQ(Manager().Current(), "Theme");
  }
  // The cast result is dereferenced unchecked, so the popup object must exist. It is still found
  // while inactive, which lets a test inspect the shop after it has closed.
  Scenes::Popups::Theme& Shop() const { return *dynamic_cast<Scenes::Popups::Theme*>(Manager().FindPopup("Theme")); }
  std::vector<Entry> Entries() const {
    std::vector<Entry> out;
    for (UI::ThemeItem* item : Shop().ThemeList->Items())
      out.push_back({item->Name->Text, item->PriceText->Text, item->PriceIcon->gameObject()->ActiveSelf()});
    return out;
  }
  // Looks an entry up by theme id ("candy"), not by the name shown ("Candy"). An unknown id
  // records a failure and yields an empty Entry, so the caller's comparison fails too.
  Entry EntryOf(const std::string& id) const {
    for (UI::ThemeItem* item : Shop().ThemeList->Items())
      if (item->Data()->Id == id)
        return {item->Name->Text, item->PriceText->Text, item->PriceIcon->gameObject()->ActiveSelf()};
    ADD_FAILURE() << "no entry for " << id;
    return {};
  }
  bool Tap(const std::string& id) { return Click(std::string(UI::ThemeList::kItemNamePrefix) + id); }
  std::string Balance() const { return Shop().RubyText->Text; }
};

TEST_F(ThemeShopTest, EveryThemeIsListedInCatalogueOrderWithItsPrice) {
  GiveRubies(75);
  OpenShop();
  // 75 rubies would pay for Candy alone, yet the dearer themes show the same kind of price and
  // icon: an entry does not tell whether the player can afford it.
  EXPECT_EQ(Entries(), (std::vector<Entry>{{"Classic", "SELECTED", false},
                                           {"Candy", "50", true},
                                           {"Ocean", "100", true},
                                           {"Forest", "150", true},
                                           {"Neon", "250", true}}));
  EXPECT_EQ(Balance(), "75");
  for (UI::ThemeItem* item : Shop().ThemeList->Items())
    EXPECT_EQ(item->Background->Tint, item->Data()->BackgroundColor) << item->Data()->Id;
}

TEST_F(ThemeShopTest, BuyingWithExactlyThePriceLeavesNothingAndTheThemeReadyToUse) {
  GiveRubies(50);
  OpenShop();
  ASSERT_TRUE(Tap("candy"));
  EXPECT_EQ(Profile().Ruby(), 0);
  EXPECT_TRUE(Profile().HasTheme("candy"));
  EXPECT_EQ(Profile().CurrentTheme(), "classic") << "bought, not chosen";
  EXPECT_EQ(EntryOf("candy"), (Entry{"Candy", "USE", false}));
  EXPECT_EQ(Balance(), "0");
  EXPECT_EQ(Manager().Current(), "Theme") << "the shop stays open";
  // Saved at once: a new process finds it bought.
  Restart();
  Boot();
  // The test calls no save between the tap and the restart, so the purchase itself must have
  // stored both the theme and the new balance.
  EXPECT_TRUE(Profile().HasTheme("candy"));
  EXPECT_EQ(Profile().Ruby(), 0);
}

TEST_F(ThemeShopTest, RubiesShortOfThePriceChangeNothingAndSayNothing) {
  // 49 and 249 are one ruby under the prices of 50 and 250, the edge of the comparison; 0 is the
  // empty balance.
  for (auto [rubies, id] : {std::pair{49, "candy"}, std::pair{0, "ocean"}, std::pair{249, "neon"}}) {
    SCOPED_TRACE(id);
    GiveRubies(rubies);
    OpenShop();
    const std::vector<Entry> before = Entries();
    ASSERT_TRUE(Tap(id));
    // Half a second gives a message popup time to appear, so its absence below means something.
    Advance(0.5);
    EXPECT_EQ(Profile().Ruby(), rubies);
    EXPECT_FALSE(Profile().HasTheme(id));
    EXPECT_EQ(Entries(), before);
    EXPECT_EQ(Balance(), std::to_string(rubies));
    EXPECT_EQ(Popups(), std::vector<std::string>{"Theme"}) << "no message either";
    // The shop must be shut here, because the next pass opens it again from the menu button.
    Manager().Close(false);
  }
}

TEST_F(ThemeShopTest, UsingAnOwnedThemeMakesItCurrentAndClosesTheShopAtOnce) {
  GiveRubies(100);
  OpenShop();
  ASSERT_TRUE(Tap("candy"));
  // The first tap buys and the second, now that the theme is owned, uses it. Only the first costs
  // anything: 100 - 50 leaves the 50 checked after reopening.
  ASSERT_TRUE(Tap("candy"));
  EXPECT_EQ(Profile().CurrentTheme(), "candy");
  EXPECT_EQ(Manager().Current(), "Menu");
  EXPECT_FALSE(Manager().FindPopup("Theme")->gameObject()->ActiveSelf()) << "no closing transition";
  EXPECT_TRUE(Shop().ThemeList->Items().empty()) << "the entries go with the shop";

  OpenShop();
  EXPECT_EQ(EntryOf("candy"), (Entry{"Candy", "SELECTED", false}));
  // Choosing another theme does not give up the old one: Classic stays owned and can be used
  // again.
  EXPECT_EQ(EntryOf("classic"), (Entry{"Classic", "USE", false}));
  EXPECT_EQ(Balance(), "50");
}

TEST_F(ThemeShopTest, TappingTheSelectedThemeDoesNothing) {
  OpenShop();
  ASSERT_TRUE(Tap("classic"));
  // Using an owned theme closes the shop, so the wait would reveal a close started by tapping the
  // selected one.
  Advance(0.5);
  EXPECT_EQ(Popups(), std::vector<std::string>{"Theme"});
  EXPECT_EQ(EntryOf("classic").Price, "SELECTED");
}

TEST_F(ThemeShopTest, ClosingTheShopLeavesThePopupBeneathOnTop) {
  // Opened through the manager instead of OpenShop, to have another popup underneath when the shop
  // closes.
  Manager().Popup("Rating", false);
  Manager().Popup("Theme", true);
  Advance(0.3);
  ASSERT_TRUE(Click("ThemeCloseBtn"));
  EXPECT_EQ(Popups(), std::vector<std::string>{"Rating"});
  EXPECT_FALSE(Manager().FindPopup("Theme")->gameObject()->ActiveSelf()) << "closed without a transition";
}

TEST_F(ThemeShopTest, EachOpeningBuildsTheEntriesAnewAndConnectsEverythingOnce) {
  for (int opening = 0; opening < 3; ++opening) {
    OpenShop();
    EXPECT_EQ(Shop().ThemeList->Items().size(), Themes().Themes.size());
    // Lets a frame pass so that the entries of the previous opening have left the parent before
    // its children are counted.
    Frames(1);
    EXPECT_EQ(Shop().ThemeList->Parent->Children().size(), Themes().Themes.size()) << "the last opening's are gone";
    // Handlers added at each opening without being removed would pile up to 3 by the third pass,
    // and one click would then be handled several times.
    EXPECT_EQ(Shop().CloseBtn->OnClick.Count(), 1u);
    EXPECT_EQ(Shop().ThemeList->OnThemeSelect.Count(), 1u);
    ASSERT_TRUE(Click("ThemeCloseBtn"));
  }
  Frames(1);
  EXPECT_EQ(world->FindObjectsOfType<UI::ThemeItem>().size(), 0u) << "no entry outlives its opening";
}

// The board drawn after a theme was bought and chosen in the shop.
TEST_F(ThemeShopTest, TheBoardIsDrawnInTheThemeChosenInTheShop) {
  Engine::SoftwareBackend screen;
  Engine::Graphics graphics(*world, screen);
  const Content::SpriteCatalog sprites = Content::SpriteCatalog::ForThemes(Themes());
  for (const std::string& name : sprites.Names()) graphics.AddSprite(name, *sprites.Make(name));

  GiveRubies(60);
  OpenShop();
  ASSERT_TRUE(Tap("candy"));
  ASSERT_TRUE(Tap("candy"));
  ASSERT_TRUE(Click("PlayBtn"));
  Frames(2);
  auto* grid = world->FindObjectOfType<Gameplay::Grid>();
  ASSERT_NE(grid, nullptr);
  // Loads one number only, an 8, and keeps the root's current height so that the board is not
  // moved vertically.
  grid->Load({{8, 2, 0}}, {0, grid->Root->transform().LocalPosition().y});
  Frames(1);

  Gameplay::Number* eight = nullptr;
  // Each pass overwrites the result, so this relies on the board holding the single number loaded
  // above.
  for (Gameplay::Cell* cell : grid->Cells()) eight = dynamic_cast<Gameplay::Number*>(cell);
  ASSERT_NE(eight, nullptr);
  Engine::Camera* camera = world->MainCamera();
  const Engine::Vector3 centre = camera->WorldToScreenPoint(eight->transform().Position());
  // The tile's width in pixels, from projecting two points one cell apart; no camera scale or
  // screen size is assumed.
  const float tile =
      camera->WorldToScreenPoint(eight->transform().Position() + Engine::Vector3{grid->CellSize().x, 0, 0}).x -
      centre.x;
  const Engine::Bitmap picture = Engine::RenderWorldToBitmap(*world, world->ScreenSize());
  // Beside the digit, inside the tile: the theme's own tint for 8.
  const int x = static_cast<int>(centre.x - 0.25f * tile);
  // Screen y grows upwards and bitmap rows grow downwards, hence the flip: in a picture 960 high,
  // a centre at 600 falls in row 359.
  const int y = picture.height - 1 - static_cast<int>(centre.y);
  const Engine::Rgba8 seen = picture.At(x, y);
  auto near = [&](const Data::Color& c) {
    // Theme colours run from 0 to 1 and pixels from 0 to 255, with 3 steps allowed for rounding
    // and blending: 0.5 becomes 127.5 and accepts 125 to 130.
    auto close = [](uint8_t got, float want) { return std::abs(got - want * 255) <= 3; };
    return close(seen.r, c.r) && close(seen.g, c.g) && close(seen.b, c.b);
  };
  const Data::Color candy = G::GetTheme("candy")->Colors[2], classic = G::GetTheme("classic")->Colors[2];
  EXPECT_TRUE(near(candy)) << "seen " << int(seen.r) << "," << int(seen.g) << "," << int(seen.b);
  // Without this the check above could pass with the default theme too, if both themes had nearly
  // the same tint for 8.
  EXPECT_FALSE(near(classic));
}

}  // namespace
}  // namespace FrontTests
