// The charts are well-formed SVG that an XML parser reads, with one bar per
// bin or label, as tall as its count; the histogram's bins are round and
// cover every value once.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <regex>
#include <sstream>

#include "app/autoplay/svg_chart.h"
#include "support/process.h"
#include "support/temp_dir.h"

namespace {

// Parses the file with Python's XML parser and prints the root's tag and
// the heights of the bars, one per line.
std::string ParseWithPython(const std::filesystem::path& file) {
  // Malformed XML raises an exception in the parser, so Python exits with a nonzero status. Only
  // rectangles of class "bar" are printed; any other rectangle would upset the count of bars.
  const char* script =
      "import sys, xml.etree.ElementTree as E\n"
      "root = E.parse(sys.argv[1]).getroot()\n"
      "print(root.tag)\n"
      "for r in root.iter('{http://www.w3.org/2000/svg}rect'):\n"
      "    if r.get('class') == 'bar': print(r.get('height'))\n";
  TestSupport::TempDir dir;
  TestSupport::WriteText(dir / "parse.py", script);
  auto run = TestSupport::RunProcess("/usr/bin/python3 " + TestSupport::ShellQuote((dir / "parse.py").string()) + " " +
                                     TestSupport::ShellQuote(file.string()));
  // EXPECT and not ASSERT, because GoogleTest's ASSERT macros work only in functions that return
  // void. The output, perhaps empty, still goes on to BarHeights.
  EXPECT_EQ(run.Status, 0) << run.Err;
  return run.Out;
}

std::vector<double> BarHeights(const std::string& parsed) {
  std::vector<double> heights;
  std::istringstream lines(parsed);
  std::string line;
  std::getline(lines, line);
  // ElementTree puts the namespace in braces before the tag, so an svg root without its namespace
  // fails here.
  EXPECT_EQ(line, "{http://www.w3.org/2000/svg}svg");
  while (std::getline(lines, line)) heights.push_back(std::stod(line));
  return heights;
}

TEST(SvgChart, BarChartIsValidWithBarsAsTallAsTheirValues) {
  TestSupport::TempDir dir;
  // The label and the title hold characters that XML reserves; an ampersand or a less-than sign
  // left unescaped would make the parser refuse the file.
  std::vector<App::Bar> bars = {{"512", 10}, {"1024", 40}, {"2048 & <more>", 20}};
  TestSupport::WriteText(dir / "bars.svg", App::BarChartSvg({"Tiles \"<all>\"", "tile", "runs"}, bars));
  std::vector<double> h = BarHeights(ParseWithPython(dir / "bars.svg"));
  ASSERT_EQ(h.size(), 3u);
  // Ratios do not depend on the size of the plot: 40 to 10 is 4 and 20 to 10 is 2, which holds
  // only if the bars start from zero.
  EXPECT_NEAR(h[1] / h[0], 4, 0.01);
  EXPECT_NEAR(h[2] / h[0], 2, 0.01);
}

TEST(SvgChart, HistogramIsValidForAnyValues) {
  std::mt19937 rng(3);
  // The sets with one value or equal values have no spread to divide into bins, and the others
  // cover negative, huge and tiny numbers.
  const std::vector<std::vector<double>> sets = {
      {}, {5}, {5, 5, 5}, {0, 1}, {-20, 20}, {1e9, 2e9 + 1}, {0.001, 0.002, 0.0035},
  };
  for (size_t i = 0; i < sets.size() + 20; ++i) {
    std::vector<double> values;
    if (i < sets.size()) {
      values = sets[i];
    } else {
      // A skewed spread with its median near 2981 and a long tail of large values, so the bins
      // fill very unevenly.
      std::lognormal_distribution<double> d(8, 1);
      for (int n = std::uniform_int_distribution<int>(1, 3000)(rng); n > 0; --n) values.push_back(std::round(d(rng)));
    }
    SCOPED_TRACE(::testing::Message() << "set " << i << " of " << values.size() << " values");
    TestSupport::TempDir dir;
    TestSupport::WriteText(dir / "h.svg", App::HistogramSvg({"Scores", "score", "runs"}, values));
    std::vector<double> h = BarHeights(ParseWithPython(dir / "h.svg"));
    // The limit of 30 has to agree with the one HistogramSvg works with, or the bars and bins
    // would differ in number.
    std::vector<App::Bin> bins = App::HistogramBins(values, 30);
    ASSERT_EQ(h.size(), bins.size());
    // Each bar's height to the tallest's is its count to the largest count.
    int largest = 0;
    double tallest = 0;
    for (size_t k = 0; k < bins.size(); ++k) {
      largest = std::max(largest, bins[k].Count);
      tallest = std::max(tallest, h[k]);
    }
    // A bin without values still has its bar, of height 0, since bars and bins are matched by
    // position.
    for (size_t k = 0; k < bins.size(); ++k)
      EXPECT_NEAR(h[k] / tallest, static_cast<double>(bins[k].Count) / largest, 0.01) << "bin " << k;
  }
}

TEST(HistogramBins, AreRoundAndCoverEveryValueOnce) {
  std::mt19937 rng(9);
  for (int round = 0; round < 200; ++round) {
    std::vector<double> values;
    // Scales from 0.01 to 10000000. At the smallest, rounding to hundredths leaves just a few
    // distinct values, so many repeat.
    double scale = std::pow(10.0, std::uniform_int_distribution<int>(-2, 7)(rng));
    for (int n = std::uniform_int_distribution<int>(1, 500)(rng); n > 0; --n)
      values.push_back(std::round(std::uniform_real_distribution<double>(-1, 5)(rng) * scale * 100) / 100);
    int maxBins = std::uniform_int_distribution<int>(1, 40)(rng);
    std::vector<App::Bin> bins = App::HistogramBins(values, maxBins);
    SCOPED_TRACE(::testing::Message() << "round " << round);
    ASSERT_FALSE(bins.empty());
    EXPECT_LE(static_cast<int>(bins.size()), maxBins);
    double width = bins[0].To - bins[0].From;
    // Brings the width down to its leading digits: 250 / 100 is 2.5, one of the four round steps
    // allowed.
    double mantissa = width / std::pow(10.0, std::floor(std::log10(width)));
    EXPECT_TRUE(std::fabs(mantissa - 1) < 1e-6 || std::fabs(mantissa - 2) < 1e-6 || std::fabs(mantissa - 2.5) < 1e-6 ||
                std::fabs(mantissa - 5) < 1e-6)
        << width;
    // The remainder is taken to the nearest multiple, so an edge a hair below one gives almost 0
    // and not almost a whole width. The tolerance grows with the width to suit each scale.
    EXPECT_NEAR(std::remainder(bins[0].From, width), 0, width * 1e-6);
    int total = 0;
    for (size_t k = 0; k < bins.size(); ++k) {
      total += bins[k].Count;
      if (k > 0) {
        // Each bin starts where the last one stopped, with no gap or overlap.
        EXPECT_NEAR(bins[k].From, bins[k - 1].To, width * 1e-9);
      }
    }
    // A value on the edge shared by two bins must be counted in one of them, not in both or
    // neither.
    EXPECT_EQ(total, static_cast<int>(values.size()));
    for (double v : values) {
      EXPECT_GE(v, bins.front().From - width * 1e-9);
      EXPECT_LE(v, bins.back().To + width * 1e-9);
    }
  }
}

}  // namespace
