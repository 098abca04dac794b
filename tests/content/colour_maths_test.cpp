// The colour measures the theme checks rest on, against published values.
#include <gtest/gtest.h>

#include "content/support/ciede2000.h"
#include "content/support/colour_vision.h"
#include "content/support/wcag_contrast.h"

namespace {
using namespace ColourCheck;

// Checks contrast, Lab conversion, colour difference and simulated colour blindness against fixed
// figures. Colours start as 0xRRGGBB numbers that FromHex turns into the Rgb the other functions
// take, except in the difference table, which supplies Lab values directly and so tests the
// formula apart from the conversion. The last test chains simulation and difference, so if it
// fails alone, look at how the two combine.
TEST(ColourMaths, ContrastRatioMatchesWcagFigures) {
  struct Case {
    unsigned a, b;
    double ratio;
  };
  // White on black is the maximum, (1 + 0.05) / (0 + 0.05) = 21, and a colour on itself is the
  // minimum, 1. The two greys are one step apart and lie either side of the 4.5 that WCAG asks of
  // normal text, so a small error in the curve would show.
  for (Case c : {Case{0xFFFFFF, 0x000000, 21.0}, Case{0x777777, 0xFFFFFF, 4.478}, Case{0x767676, 0xFFFFFF, 4.542},
                 Case{0x3366CC, 0x3366CC, 1.0}}) {
    SCOPED_TRACE(testing::Message() << std::hex << c.a << " on " << c.b);
    EXPECT_NEAR(ContrastRatio(FromHex(c.a), FromHex(c.b)), c.ratio, 0.002);
    // The lighter colour must go on top of the fraction whichever argument it is.
    EXPECT_DOUBLE_EQ(ContrastRatio(FromHex(c.a), FromHex(c.b)), ContrastRatio(FromHex(c.b), FromHex(c.a)));
  }
}

TEST(ColourMaths, LabOfTheEndsAndOfRed) {
  Lab white = ToLab(FromHex(0xFFFFFF)), black = ToLab(FromHex(0x000000)), red = ToLab(FromHex(0xFF0000));
  EXPECT_NEAR(white.L, 100, 0.01);
  // White has no tint only if the conversion's reference white matches that of the RGB space.
  EXPECT_NEAR(white.a, 0, 0.01);
  EXPECT_NEAR(white.b, 0, 0.01);
  EXPECT_NEAR(black.L, 0, 0.01);
  // Red's luminance is about 0.2127, and 116 times its cube root less 16 gives this lightness.
  EXPECT_NEAR(red.L, 53.24, 0.01);
  EXPECT_NEAR(red.a, 80.09, 0.01);
  EXPECT_NEAR(red.b, 67.20, 0.01);
}

// Sharma, Wu and Dalal (2005), table 1: pairs chosen to exercise every branch,
// hue wrap-around and the blue-region rotation term included.
TEST(ColourMaths, Ciede2000MatchesThePublishedTestData) {
  struct Case {
    Lab first, second;
    double deltaE;
  };
  // The sixth and seventh pairs differ only in 0.0009 against 0.0011, yet that moves the hue
  // difference from just under 180 degrees to just over it. The mean hue then flips to the other
  // side, and the result goes from 7.1792 to 7.2195.
  const Case cases[] = {
      {{50.0000, 2.6772, -79.7751}, {50.0000, 0.0000, -82.7485}, 2.0425},
      {{50.0000, 3.1571, -77.2803}, {50.0000, 0.0000, -82.7485}, 2.8615},
      {{50.0000, 2.8361, -74.0200}, {50.0000, 0.0000, -82.7485}, 3.4412},
      {{50.0000, -1.3802, -84.2814}, {50.0000, 0.0000, -82.7485}, 1.0000},
      {{50.0000, 0.0000, 0.0000}, {50.0000, -1.0000, 2.0000}, 2.3669},
      {{50.0000, 2.4900, -0.0010}, {50.0000, -2.4900, 0.0009}, 7.1792},
      {{50.0000, 2.4900, -0.0010}, {50.0000, -2.4900, 0.0011}, 7.2195},
      {{50.0000, -0.0010, 2.4900}, {50.0000, 0.0011, -2.4900}, 4.7461},
      {{50.0000, 2.5000, 0.0000}, {50.0000, 0.0000, -2.5000}, 4.3065},
      {{50.0000, 2.5000, 0.0000}, {73.0000, 25.0000, -18.0000}, 27.1492},
      {{50.0000, 2.5000, 0.0000}, {61.0000, -5.0000, 29.0000}, 22.8977},
      {{50.0000, 2.5000, 0.0000}, {56.0000, -27.0000, -3.0000}, 31.9030},
      {{50.0000, 2.5000, 0.0000}, {58.0000, 24.0000, 15.0000}, 19.4535},
      {{50.0000, 2.5000, 0.0000}, {50.0000, 3.1736, 0.5854}, 1.0000},
      {{60.2574, -34.0099, 36.2677}, {60.4626, -34.1751, 39.4387}, 1.2644},
      {{63.0109, -31.0961, -5.8663}, {62.8187, -29.7946, -4.0864}, 1.2630},
      {{61.2901, 3.7196, -5.3901}, {61.4292, 2.2480, -4.9620}, 1.8731},
      {{35.0831, -44.1164, 3.7933}, {35.0232, -40.0716, 1.5901}, 1.8645},
      {{22.7233, 20.0904, -46.6940}, {23.0331, 14.9730, -42.5619}, 2.0373},
      {{36.4612, 47.8580, 18.3852}, {36.2715, 50.5065, 21.2231}, 1.4146},
      {{90.8027, -2.0831, 1.4410}, {91.1528, -1.6435, 0.0447}, 1.4441},
      {{90.9257, -0.5406, -0.9208}, {88.6381, -0.8985, -0.7239}, 1.5381},
      {{6.7747, -0.2908, -2.4247}, {5.8714, -0.0985, -2.2286}, 0.6377},
      {{2.0776, 0.0795, -1.1350}, {0.9033, -0.0636, -0.5514}, 0.9082},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "expected " << c.deltaE);
    // The table is rounded to four decimals, so the tolerance allows little beyond that rounding.
    EXPECT_NEAR(DeltaE2000(c.first, c.second), c.deltaE, 1e-4);
    // Swapping the colours flips the signs of the chroma and hue differences together, so their
    // product in the rotation term must not change.
    EXPECT_NEAR(DeltaE2000(c.second, c.first), c.deltaE, 1e-4);
  }
}

TEST(ColourMaths, DichromacyKeepsGreysAndFoldsRedOntoYellowBrown) {
  for (Dichromacy kind : {Dichromacy::Protanopia, Dichromacy::Deuteranopia}) {
    for (unsigned grey : {0x000000u, 0x777777u, 0xFFFFFFu}) {
      Rgb seen = Simulate(FromHex(grey), kind);
      EXPECT_NEAR(seen.r, FromHex(grey).r, 1e-4);
      EXPECT_NEAR(seen.g, FromHex(grey).g, 1e-4);
      EXPECT_NEAR(seen.b, FromHex(grey).b, 1e-4);
    }
  }
  // Pure red, with the matrix applied to linear light (in gamma-encoded values it
  // would come out much darker: 0.15 and 0.11 rather than these).
  Rgb protan = Simulate(FromHex(0xFF0000), Dichromacy::Protanopia);
  // Red and green end up close together with almost no blue, which is a dark yellow. Linear 0.15
  // encodes to about 0.42, and 0.11 to about 0.37.
  EXPECT_NEAR(protan.r, 0.4266, 1e-3);
  EXPECT_NEAR(protan.g, 0.3727, 1e-3);
  EXPECT_NEAR(protan.b, 0.0, 1e-3);
  Rgb deutan = Simulate(FromHex(0xFF0000), Dichromacy::Deuteranopia);
  // Brighter than the protanopia result, since protanopes also see red light as dimmer.
  EXPECT_NEAR(deutan.r, 0.6401, 1e-3);
  EXPECT_NEAR(deutan.g, 0.5658, 1e-3);
}

TEST(ColourMaths, AYellowAndAGreenThatDeuteranopesConfuse) {
  Rgb yellow = FromHex(0xF9C80E), green = FromHex(0x3CFF00);
  // Shows that the pair is far apart in normal vision, so the small figures below come from the
  // simulation.
  EXPECT_GT(DeltaE2000(yellow, green), 30);
  EXPECT_NEAR(DeltaE2000(Simulate(yellow, Dichromacy::Deuteranopia), Simulate(green, Dichromacy::Deuteranopia)), 1.44,
              0.01);
  // The same pair stays easier to tell apart here, so one kind of dichromacy cannot stand in for
  // the other.
  EXPECT_NEAR(DeltaE2000(Simulate(yellow, Dichromacy::Protanopia), Simulate(green, Dichromacy::Protanopia)), 7.57,
              0.01);
}

}  // namespace
