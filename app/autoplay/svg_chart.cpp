/*
 * Draws bar charts and histograms as complete SVG documents on one fixed canvas. Both chart
 * functions take the same path: they find the largest value, let ValueAxis turn it into a round
 * top and step, have Frame write the heading and gridlines, then add one BarRect per bar with
 * labels below. A histogram first passes its values through HistogramBins. Frame leaves the svg
 * element open, so the caller must append the closing tag after its last bar.
 */
#include "app/autoplay/svg_chart.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

namespace App {
namespace {
constexpr double kWidth = 800, kHeight = 480;
constexpr double kLeft = 80, kRight = 24, kTop = 56, kBottom = 78;
// The plot area comes to 696 by 346 pixels, with its baseline at y = 402.
constexpr double kPlotW = kWidth - kLeft - kRight, kPlotH = kHeight - kTop - kBottom;

// The smallest of 1, 2, 2.5, 5 times a power of ten that is at least `raw`.
double RoundStep(double raw) {
  // Callers divide by the result, so a zero, negative or non-finite input gives 1.
  if (!(raw > 0) || !std::isfinite(raw)) return 1;
  double power = std::pow(10.0, std::floor(std::log10(raw)));
  // For raw 23.2 the power is 10, and 10 and 20 are too small, so 25 is returned. The tolerance
  // keeps a raw value that rounding pushed just over a step from jumping to the next one.
  for (double m : {1.0, 2.0, 2.5, 5.0, 10.0})
    if (m * power >= raw * (1 - 1e-12)) return m * power;
  return 10 * power;
}

// The result fits both element text and double-quoted attributes. Single quotes pass unchanged.
std::string Escaped(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

std::string Number(double v) {
  char text[64];
  // Near-whole values print without decimals. The 1e15 bound keeps the conversion within long
  // long; larger values go to the six-digit form.
  if (std::fabs(v - std::round(v)) < 1e-9 && std::fabs(v) < 1e15)
    std::snprintf(text, sizeof text, "%lld", static_cast<long long>(std::llround(v)));
  else
    std::snprintf(text, sizeof text, "%.6g", v);
  return text;
}

std::string Px(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", v);
  return text;
}

// The frame every chart shares: title, axis labels, the value axis with its
// gridlines up to `top`.
void Frame(std::ostringstream& svg, const ChartText& text, double top, double step) {
  svg << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << kWidth << "\" height=\"" << kHeight
      << "\" viewBox=\"0 0 " << kWidth << " " << kHeight << "\" font-family=\"DejaVu Sans, sans-serif\">\n"
      << "<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n"
      << "<text x=\"" << kWidth / 2 << "\" y=\"32\" text-anchor=\"middle\" font-size=\"20\">" << Escaped(text.Title)
      << "</text>\n"
      << "<text x=\"" << kLeft + kPlotW / 2 << "\" y=\"" << kHeight - 14
      << "\" text-anchor=\"middle\" font-size=\"14\">" << Escaped(text.XLabel) << "</text>\n"
      << "<text transform=\"translate(18 " << kTop + kPlotH / 2
      << ") rotate(-90)\" text-anchor=\"middle\" font-size=\"14\">" << Escaped(text.YLabel) << "</text>\n";
  // Adding step repeatedly can drift just past top, and the tolerance still draws that last
  // gridline. The step must be above zero or the loop would not end.
  for (double v = 0; v <= top * (1 + 1e-9); v += step) {
    // SVG y grows downwards, so value 0 lies on the baseline and top at kTop.
    double y = kTop + kPlotH - v / top * kPlotH;
    svg << "<line x1=\"" << kLeft << "\" y1=\"" << Px(y) << "\" x2=\"" << kLeft + kPlotW << "\" y2=\"" << Px(y)
        << "\" stroke=\"#dddddd\"/>\n"
        << "<text x=\"" << kLeft - 8 << "\" y=\"" << Px(y + 4) << "\" text-anchor=\"end\" font-size=\"12\">"
        << Number(v) << "</text>\n";
  }
  svg << "<line x1=\"" << kLeft << "\" y1=\"" << kTop + kPlotH << "\" x2=\"" << kLeft + kPlotW << "\" y2=\""
      << kTop + kPlotH << "\" stroke=\"#333333\"/>\n";
}

// A value axis with about five round steps above the largest value.
void ValueAxis(double largest, double& top, double& step) {
  // A largest value of 23 gives step 5 and top 25. Raising small values to 1 gives an empty or
  // all-zero chart step 0.2 and top 1, so nothing divides by zero.
  step = RoundStep(std::max(largest, 1.0) / 5);
  top = std::max(step, std::ceil(std::max(largest, 1.0) / step) * step);
}

void BarRect(std::ostringstream& svg, double x, double w, double value, double top, const std::string& title) {
  double h = top > 0 ? value / top * kPlotH : 0;
  svg << "<rect class=\"bar\" x=\"" << Px(x) << "\" y=\"" << Px(kTop + kPlotH - h) << "\" width=\"" << Px(w)
      << "\" height=\"" << Px(h) << "\" fill=\"#3b7dd8\"><title>" << Escaped(title) << "</title></rect>\n";
}
}  // namespace

std::vector<Bin> HistogramBins(const std::vector<double>& values, int maxBins) {
  if (values.empty()) return {};
  // The range is divided by maxBins below, so zero and negative limits become 1.
  maxBins = std::max(1, maxBins);
  auto [lo, hi] = std::minmax_element(values.begin(), values.end());
  double width = RoundStep((*hi - *lo) / maxBins);
  double start = std::floor(*lo / width) * width;
  // Aligning start downwards can cost an extra bin. Values from 9 to 21 with maxBins 3 get width 5
  // and start 5, which needs 4 bins. The minimum of 1 covers a maximum equal to start.
  int count = std::max(1, static_cast<int>(std::ceil((*hi - start) / width - 1e-9)));
  // A maximum on a bin edge would need a bin of its own; it joins the last.
  while (count > maxBins) {
    // The small factor pushes the width just past its round step, so RoundStep returns the next
    // one: 5 becomes 10, and the example above then fits in 3 bins from 0.
    width = RoundStep(width * 1.0001);
    start = std::floor(*lo / width) * width;
    count = std::max(1, static_cast<int>(std::ceil((*hi - start) / width - 1e-9)));
  }
  std::vector<Bin> bins(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) bins[static_cast<size_t>(i)] = {start + i * width, start + (i + 1) * width, 0};
  for (double v : values) {
    // A value on an inner edge counts in the bin above it; the clamp brings a maximum on the final
    // edge back into the last bin.
    int i = std::clamp(static_cast<int>(std::floor((v - start) / width)), 0, count - 1);
    ++bins[static_cast<size_t>(i)].Count;
  }
  return bins;
}

std::string BarChartSvg(const ChartText& text, const std::vector<Bar>& bars) {
  double largest = 0;
  for (const Bar& b : bars) largest = std::max(largest, b.Value);
  double top = 1, step = 1;
  ValueAxis(largest, top, step);
  std::ostringstream svg;
  Frame(svg, text, top, step);
  double slot = bars.empty() ? kPlotW : kPlotW / static_cast<double>(bars.size());
  for (size_t i = 0; i < bars.size(); ++i) {
    double x = kLeft + slot * static_cast<double>(i);
    // The bar fills the middle 70 percent of its slot. Four bars give slots of 174 pixels and bars
    // 121.8 wide.
    BarRect(svg, x + slot * 0.15, slot * 0.7, bars[i].Value, top, bars[i].Label + ": " + Number(bars[i].Value));
    svg << "<text x=\"" << Px(x + slot / 2) << "\" y=\"" << kTop + kPlotH + 18
        << "\" text-anchor=\"middle\" font-size=\"12\">" << Escaped(bars[i].Label) << "</text>\n";
  }
  svg << "</svg>\n";
  return svg.str();
}

std::string HistogramSvg(const ChartText& text, const std::vector<double>& values, int maxBins) {
  std::vector<Bin> bins = HistogramBins(values, maxBins);
  int largest = 0;
  for (const Bin& b : bins) largest = std::max(largest, b.Count);
  double top = 1, step = 1;
  ValueAxis(largest, top, step);
  std::ostringstream svg;
  Frame(svg, text, top, step);
  double w = bins.empty() ? kPlotW : kPlotW / static_cast<double>(bins.size());
  // About six labelled edges along the bottom.
  size_t every = std::max<size_t>(1, (bins.size() + 5) / 6);
  for (size_t i = 0; i < bins.size(); ++i) {
    const Bin& b = bins[i];
    double x = kLeft + w * static_cast<double>(i);
    // Half a pixel stays free on each side, but very narrow bins keep a visible width.
    BarRect(svg, x + 0.5, std::max(w - 1, 0.5), b.Count, top,
            Number(b.From) + " to " + Number(b.To) + ": " + Number(b.Count));
    // Labels mark left edges, except that the last bin is labelled at its right end. With 30 bins,
    // every is 5.
    if (i % every == 0 || i + 1 == bins.size()) {
      bool last = i + 1 == bins.size();
      double edge = last ? b.To : b.From;
      double ex = last ? x + w : x;
      svg << "<text x=\"" << Px(ex) << "\" y=\"" << kTop + kPlotH + 18 << "\" text-anchor=\"middle\" font-size=\"12\">"
          << Number(edge) << "</text>\n";
    }
  }
  svg << "</svg>\n";
  return svg.str();
}

}  // namespace App
