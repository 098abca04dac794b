// The shipped themes are playable by eye: digits readable on every tile, the nine
// steps 2 to 512 clearly apart, and the default theme still so for red-green
// colour-blind players.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "content/support/ciede2000.h"
#include "content/support/colour_vision.h"
#include "content/support/wcag_contrast.h"
#include "game/gameplay/number_look.h"
#include "game/services/config_loader.h"

namespace {
using namespace ColourCheck;

constexpr double ReadableContrast = 4.5;  // WCAG 2 level AA for normal text
constexpr double ClearlyApart = 10;       // CIEDE2000

const Vesk::ThemeConfig& Shipped() {
  // Loaded once, on the first call, and shared by every test here. A failed load is reported in
  // the test that called first and leaves an empty config, so loops over the themes then have
  // nothing to visit.
  static const Vesk::ThemeConfig config = [] {
    auto loaded = Vesk::LoadThemeConfig(Vesk::DefaultAssetDir());
    if (!loaded.Ok()) ADD_FAILURE() << loaded.Error();
    return loaded.Ok() ? loaded.Value() : Vesk::ThemeConfig{};
  }();
  return config;
}

// The values with a look of their own: 2 to 512.
std::vector<Rgb> StepTints(const Data::Theme& theme) {
  std::vector<Rgb> tints;
  // Index k holds the tint of 2 << k: index 0 is 2 and index 8 is 512. The failure messages rely
  // on this order to name values.
  for (int value = 2; value <= 512; value *= 2) tints.push_back(FromColor(Gameplay::ColorFor(theme, value)));
  return tints;
}

// The huge starting distance lets the first pair compared replace it. With fewer than two colours
// the indices stay at -1.
struct ClosestPair {
  double deltaE = 1e9;
  int first = -1, second = -1;
};

ClosestPair Closest(const std::vector<Rgb>& colours) {
  ClosestPair closest;
  // j starts after i, so each pair is measured once, 36 pairs for nine tints, and no colour is
  // compared with itself. On a tie the earlier pair is kept.
  for (size_t i = 0; i < colours.size(); ++i)
    for (size_t j = i + 1; j < colours.size(); ++j)
      if (double d = DeltaE2000(colours[i], colours[j]); d < closest.deltaE) closest = {d, int(i), int(j)};
  return closest;
}

// Turns indices back into tile values, so the pair 0 and 8 reads "2 and 512". Both indices must
// come from a pair that was found, as -1 is no valid shift.
std::string Steps(const ClosestPair& pair) {
  return std::to_string(2 << pair.first) + " and " + std::to_string(2 << pair.second);
}

TEST(ThemePalettes, ThereAreAtLeastFourAndTheDefaultIsFree) {
  ASSERT_GE(Shipped().Themes.size(), 4u);
  auto free = std::find_if(Shipped().Themes.begin(), Shipped().Themes.end(),
                           [](const Data::Theme& t) { return t.Id == Shipped().Default; });
  // Must stop the test here, because the next line dereferences the iterator.
  ASSERT_NE(free, Shipped().Themes.end());
  EXPECT_EQ(free->Price, 0);
}

TEST(ThemePalettes, DigitsAreReadableOnEveryValueOfEveryTheme) {
  for (const Data::Theme& theme : Shipped().Themes) {
    // Every value a tile can carry, 2 up to the largest power of two an int holds.
    for (int power = 1; power <= 30; ++power) {
      int value = 1 << power;
      // The tint and the text colour are asked for the same value, so each is judged against the
      // partner it is drawn with.
      double ratio =
          ContrastRatio(FromColor(Gameplay::ColorFor(theme, value)), FromColor(Gameplay::TextColorFor(theme, value)));
      EXPECT_GE(ratio, ReadableContrast) << theme.Id << ": the digits of " << value << " have contrast " << ratio;
    }
  }
}

TEST(ThemePalettes, EveryThemeGivesTwoTo512ClearlyDifferentTints) {
  for (const Data::Theme& theme : Shipped().Themes) {
    // Checking the closest pair is enough: if it reaches the limit, all the others do too, and a
    // failure names the worst offenders.
    ClosestPair closest = Closest(StepTints(theme));
    EXPECT_GE(closest.deltaE, ClearlyApart)
        << theme.Id << ": " << Steps(closest) << " are only " << closest.deltaE << " apart";
  }
}

TEST(ThemePalettes, TilesStandOutFromTheBoard) {
  for (const Data::Theme& theme : Shipped().Themes) {
    Rgb board = FromColor(theme.BackgroundColor);
    std::vector<Rgb> tints = StepTints(theme);
    for (size_t k = 0; k < tints.size(); ++k) {
      // A tint can be far from its neighbours and still match the board, which the pairwise test
      // would not notice.
      EXPECT_GE(DeltaE2000(tints[k], board), ClearlyApart) << theme.Id << ": " << (2 << k) << " melts into the board";
    }
  }
}

TEST(ThemePalettes, DefaultThemeStaysApartUnderProtanopiaAndDeuteranopia) {
  auto theme = std::find_if(Shipped().Themes.begin(), Shipped().Themes.end(),
                            [](const Data::Theme& t) { return t.Id == Shipped().Default; });
  ASSERT_NE(theme, Shipped().Themes.end());
  for (auto [kind, name] :
       {std::pair{Dichromacy::Protanopia, "protanopia"}, std::pair{Dichromacy::Deuteranopia, "deuteranopia"}}) {
    std::vector<Rgb> seen;
    // The tints are simulated first and measured afterwards, so the distance is between the
    // colours as such a viewer sees them, held to the same limit as for full colour vision.
    for (Rgb tint : StepTints(*theme)) seen.push_back(Simulate(tint, kind));
    ClosestPair closest = Closest(seen);
    EXPECT_GE(closest.deltaE, ClearlyApart)
        << theme->Id << " under " << name << ": " << Steps(closest) << " are only " << closest.deltaE << " apart";
  }
}

}  // namespace
