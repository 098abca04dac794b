#pragma once
// Two kinds of chart as SVG text, drawn by our own small code: a bar chart of
// values per label and a histogram of many values in equal bins of a round
// width. Each bar is a <rect class="bar"> with a <title> saying what it counts.
#include <string>
#include <vector>

namespace App {

struct ChartText {
  std::string Title, XLabel, YLabel;
};

struct Bar {
  std::string Label;
  double Value = 0;
};

struct Bin {
  double From = 0, To = 0;  // the last bin holds its upper end too
  int Count = 0;
};

// At most maxBins bins of one width (1, 2, 2.5 or 5 times a power of ten),
// the first starting at a multiple of the width, together covering every value.
std::vector<Bin> HistogramBins(const std::vector<double>& values, int maxBins);

std::string BarChartSvg(const ChartText& text, const std::vector<Bar>& bars);
std::string HistogramSvg(const ChartText& text, const std::vector<double>& values, int maxBins = 30);

}  // namespace App
