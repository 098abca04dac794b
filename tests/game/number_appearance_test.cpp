// Numbers and the launch strip in the player's theme: which strip cell shows
// the number, how a blank cell looks, when a new theme shows, and text that
// always fits its tile.
#include "engine/core/game_object.h"
#include "engine/render/sprite_renderer.h"
#include "game/gameplay/cell_number.h"
#include "game/gameplay/current_theme.h"
#include "support/board_fixture.h"
#include "support/shipped_services.h"

namespace Testing {
namespace {

using Gameplay::CellNumber;
using Gameplay::Number;

class Appearance : public ShippedServices, public BoardFixture {
 protected:
  const std::vector<Engine::Ref<CellNumber>>& Strip() const { return controller->ShootPanel->Cells(); }
  Number* NumberAt(Vector2Int slot) const { return dynamic_cast<Number*>(grid->GetCellAt(slot)); }
  static Engine::SpriteRenderer& SpriteOf(const CellNumber& c) { return *c.Cell->Renderer; }
  // What each strip cell shows, 0 for blank, read from what is drawn.
  std::vector<int> Shown() const {
    // stoi stops at the first character that is not part of a number, so a shortened label such as
    // 128K would read as 128. This works only for values that are drawn in full.
    std::vector<int> out;
    for (const auto& c : Strip())
      out.push_back(c->NumberText->gameObject()->ActiveSelf() ? std::stoi(c->NumberText->Text) : 0);
    return out;
  }
  // A second theme, the profile's from now on: other tints, shapes and digit colours.
  void SwitchTheme() {
    const Data::Theme* other = G::GetTheme("candy");
    ASSERT_NE(other, nullptr);
    profile->AddTheme(other->Id);
    profile->SetCurrentTheme(other->Id);
  }
};

TEST_F(Appearance, OnlyTheAimedColumnShowsTheNumber) {
  struct Case {
    int index, number;
    std::vector<int> shown;
  };
  // Indexes -1 and 5 lie outside the five columns. They blank every cell, yet CurrentIndex reports
  // them as given and does not clamp them.
  const Case cases[] = {{4, 16, {0, 0, 0, 0, 16}},
                        {0, 2, {2, 0, 0, 0, 0}},
                        {2, 64, {0, 0, 64, 0, 0}},
                        {-1, 16, {0, 0, 0, 0, 0}},
                        {5, 16, {0, 0, 0, 0, 0}}};
  for (const Case& c : cases) {
    controller->ShootPanel->UpdateIndex(c.index, c.number);
    EXPECT_EQ(Shown(), c.shown) << c.index << ", " << c.number;
    EXPECT_EQ(controller->ShootPanel->CurrentIndex(), c.index);
  }
}

TEST_F(Appearance, ABlankStripCellIsAFaintGhostOfTheThemesFirstSpriteWithNoText) {
  controller->ShootPanel->UpdateIndex(1, 32);
  const Data::Theme& theme = Gameplay::CurrentTheme();
  for (size_t k = 0; k < Strip().size(); ++k) {
    const CellNumber& c = *Strip()[k];
    // The aimed cell has to match the same lookups that give a number on the board its tint,
    // sprite and digit colour.
    if (k == 1) {
      EXPECT_EQ(SpriteOf(c).Tint, Number::GetColorByNumber(32));
      EXPECT_EQ(SpriteOf(c).Sprite, Number::GetSpriteByNumber(32));
      EXPECT_EQ(c.NumberText->Tint, Number::GetTextColorByNumber(32));
      EXPECT_EQ(c.NumberText->Text, "32");
      continue;
    }
    EXPECT_EQ(SpriteOf(c).Tint, CellNumber::kBlankTint) << k;
    EXPECT_LE(SpriteOf(c).Tint.a, 0.2f) << "an opaque blank reads as a number";
    EXPECT_EQ(SpriteOf(c).Sprite, theme.Sprites[0]) << k;
    EXPECT_FALSE(c.NumberText->gameObject()->ActiveSelf()) << k;
    EXPECT_EQ(c.Cell->CellState(), Gameplay::Cell::State::SHOOT) << "never counted by the dead zone";
  }
}

TEST_F(Appearance, ANewThemeShowsWhenANumberIsNextRedrawn) {
  Place({{0, 0, 8}, {1, 0, 8}});
  controller->ShootPanel->UpdateIndex(2, 8);
  Engine::Color before = Number::GetColorByNumber(8);
  SwitchTheme();
  Engine::Color after = Number::GetColorByNumber(8);
  // The two themes must differ for 8, or the checks below could not tell a redrawn cell from an
  // old one.
  ASSERT_NE(before, after);

  // A cell keeps the colour it was last drawn with, so changing the theme alone leaves the board
  // and the strip as they were. Code that wants the new look at once has to redraw each cell.
  EXPECT_EQ(NumberAt({0, 0})->Renderer->Tint, before) << "not redrawn yet";
  EXPECT_EQ(SpriteOf(*Strip()[2]).Tint, before);
  NumberAt({1, 0})->updateRenderer();
  EXPECT_EQ(NumberAt({1, 0})->Renderer->Tint, after);
  EXPECT_EQ(NumberAt({1, 0})->Renderer->Sprite, Number::GetSpriteByNumber(8));
  EXPECT_EQ(NumberAt({1, 0})->TextRenderer->Tint, Number::GetTextColorByNumber(8));
  NumberAt({0, 0})->NextNumber();
  EXPECT_EQ(NumberAt({0, 0})->Renderer->Tint, Number::GetColorByNumber(16)) << "a doubling redraws";
  // Column and number are the same as before, and the strip must still redraw. Skipping unchanged
  // values in UpdateIndex would leave the old theme showing.
  controller->ShootPanel->UpdateIndex(2, 8);
  EXPECT_EQ(SpriteOf(*Strip()[2]).Tint, after);
}

TEST_F(Appearance, DigitsAreBoxedInsideTheirTileAndItsRings) {
  struct Case {
    int value;
    float share;
    const char* label;
  };
  // The box gets smaller in steps as the value grows: 0.9 of the cell at 512, 0.8 from 1024 to
  // 131072, 0.68 at 2^19 and 2^20, 0.56 at 2^28 and 2^30. 65536 is still written in full, while
  // larger labels count in powers of 1024: 131072 / 1024 = 128, hence 128K.
  const Case cases[] = {{512, 0.9f, "512"},       {1024, 0.8f, "1024"},     {65536, 0.8f, "65536"},
                        {131072, 0.8f, "128K"},   {1 << 19, 0.68f, "512K"}, {1 << 20, 0.68f, "1M"},
                        {1 << 28, 0.56f, "256M"}, {1 << 30, 0.56f, "1G"}};
  Engine::Vector2 cell = grid->CellSize();
  for (const Case& c : cases) {
    // Slot (0, 0) has to be free again before the next value is placed there.
    grid->DoReset();
    Place({{0, 0, c.value}});
    Engine::Vector2 box = NumberAt({0, 0})->TextRenderer->BoxSize;
    EXPECT_NEAR(box.x, c.share * cell.x, 1e-5) << c.value;
    EXPECT_NEAR(box.y, c.share * cell.y, 1e-5) << c.value;
    EXPECT_EQ(NumberAt({0, 0})->TextRenderer->Text, c.label);
  }
  // On the board 131072 gets a box of 0.8, but on the strip each cell keeps 0.9 whatever number it
  // shows.
  controller->ShootPanel->UpdateIndex(0, 131072);
  EXPECT_EQ(Strip()[0]->NumberText->Text, "128K");
  for (const auto& strip : Strip()) EXPECT_NEAR(strip->NumberText->BoxSize.x, 0.9f * cell.x, 1e-5) << "no rings";
}

}  // namespace
}  // namespace Testing
