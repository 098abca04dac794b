/*
 * Reduces the records of many runs to one summary and renders it as JSON or as text. Summarise
 * passes once over the records, adding up counters and collecting shots, scores and game seconds
 * in lists, which SpreadOf then condenses. ToJson and TextReport take the finished summary
 * together with the settings and derive rates and percentages from them. No state is kept between
 * calls, and an empty set of runs gives zeros, not a division by zero.
 */
#include "app/autoplay/run_summary.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>

namespace App {

// Takes its values by copy because it sorts them; the caller's order stays as it was.
double Percentile(std::vector<double> values, double p) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  // h is a fractional index into the sorted values. For 10, 20, 30 and p = 0.9 it is 2 * 0.9 =
  // 1.8, so the result lies 0.8 of the way from 20 to 30: 28.
  double h = (static_cast<double>(values.size()) - 1) * std::clamp(p, 0.0, 1.0);
  size_t lower = static_cast<size_t>(std::floor(h));
  // At p = 1, or with a single value, lower is already the last index; the cap keeps upper inside
  // the list.
  size_t upper = std::min(lower + 1, values.size() - 1);
  return values[lower] + (h - static_cast<double>(lower)) * (values[upper] - values[lower]);
}

Spread SpreadOf(const std::vector<double>& values) {
  Spread s;
  // Without this return, the maximum below would dereference end() and the mean would divide by
  // zero.
  if (values.empty()) return s;
  s.P10 = Percentile(values, 0.1);
  s.P50 = Percentile(values, 0.5);
  s.P90 = Percentile(values, 0.9);
  s.Max = *std::max_element(values.begin(), values.end());
  // The start value 0.0 makes the sum a double; a plain 0 would cut off the fraction at every
  // addition.
  s.Mean = std::accumulate(values.begin(), values.end(), 0.0) / static_cast<double>(values.size());
  return s;
}

RunSummary Summarise(const std::vector<RunRecord>& runs) {
  RunSummary s;
  s.Runs = static_cast<int>(runs.size());
  std::vector<double> shots, scores, seconds;
  for (const RunRecord& r : runs) {
    shots.push_back(r.Shots);
    scores.push_back(r.Score);
    seconds.push_back(r.GameSeconds);
    ++s.HighestTiles[r.HighestTile];
    s.Offers += r.Offers;
    s.OffersTaken += r.OffersTaken;
    s.Milestones += r.Milestones;
    // A run with three milestones adds 3 to the total above but only 1 here.
    if (r.Milestones > 0) ++s.RunsWithMilestones;
    s.Rubies += r.Rubies;
    ++s.Ends[r.End];
    s.Frames += r.Frames;
  }
  s.Shots = SpreadOf(shots);
  s.Score = SpreadOf(scores);
  s.GameSeconds = SpreadOf(seconds);
  return s;
}

namespace {
nlohmann::json SpreadJson(const Spread& s) {
  return {{"p10", s.P10}, {"p50", s.P50}, {"p90", s.P90}, {"max", s.Max}, {"mean", s.Mean}};
}

// 1234567 as "1,234,567".
std::string Grouped(double value) {
  // Rounds to a whole number first, halves away from zero, and sets the sign aside so that only
  // digits are counted for the commas: -1234.5 becomes "-1,235".
  long long v = std::llround(value);
  std::string digits = std::to_string(v < 0 ? -v : v), out;
  for (size_t i = 0; i < digits.size(); ++i) {
    // A comma goes in where the digits still to come are a multiple of three: for 1234567 before
    // the 2 (six left) and the 5 (three left). The test for i > 0 keeps "123456" from starting
    // with one.
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return v < 0 ? "-" + out : out;
}

std::string Fixed(double value, int decimals) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

std::string SpreadLine(const char* what, const Spread& s, int decimals) {
  // Zero decimals selects grouping, so 12345.6 prints as "12,346"; with one decimal it prints as
  // "12345.6". The mean below gets one decimal either way.
  auto f = [decimals](double v) { return decimals == 0 ? Grouped(v) : Fixed(v, decimals); };
  char label[32];
  // Pads the label to 16 characters with its indent. The labels TextReport writes by hand have the
  // same width, so a change here must be made there too.
  std::snprintf(label, sizeof label, "  %-14s", what);
  return std::string(label) + "p10 " + f(s.P10) + "   p50 " + f(s.P50) + "   p90 " + f(s.P90) + "   max " + f(s.Max) +
         "   mean " + Fixed(s.Mean, 1) + "\n";
}

// 30 runs in 90 seconds are 20 a minute; with no time measured the rate is 0.
double PerMinute(int runs, double seconds) { return seconds > 0 ? runs * 60.0 / seconds : 0; }
}  // namespace

nlohmann::json ToJson(const RunSummary& s, const RunSetting& setting) {
  nlohmann::json tiles = nlohmann::json::array();
  // An array of pairs keeps the tile a number, in the map's ascending order; as an object's key it
  // would have to be a string.
  for (const auto& [tile, count] : s.HighestTiles) tiles.push_back({{"tile", tile}, {"runs", count}});
  // Created as an object so that a summary without runs gives {} and not null.
  nlohmann::json ends = nlohmann::json::object();
  for (const auto& [end, count] : s.Ends) ends[end] = count;
  return {{"runs", s.Runs},
          {"bot", setting.Bot},
          {"seed", setting.Seed},
          {"offer", setting.Offer},
          {"shotsPerRun", SpreadJson(s.Shots)},
          {"score", SpreadJson(s.Score)},
          {"highestTilePerRun", tiles},
          {"offers", {{"made", s.Offers}, {"taken", s.OffersTaken}}},
          {"milestones", {{"reached", s.Milestones}, {"runsWithAny", s.RunsWithMilestones}}},
          {"rubiesCollected", s.Rubies},
          {"gameSecondsPerRun", SpreadJson(s.GameSeconds)},
          {"ends", ends},
          {"frames", s.Frames},
          // Not part of the runs: how fast this machine played them.
          {"speed",
           {{"jobs", setting.Jobs},
            {"wallSeconds", setting.WallSeconds},
            {"runsPerMinute", PerMinute(s.Runs, setting.WallSeconds)},
            {"framesPerSecond", setting.WallSeconds > 0 ? static_cast<double>(s.Frames) / setting.WallSeconds : 0}}}};
}

std::string TextReport(const RunSummary& s, const RunSetting& setting) {
  std::string out = "Autoplay: " + Grouped(s.Runs) + " runs, " + setting.Bot + " bot, seed " +
                    std::to_string(setting.Seed) + ", one more chance: " + setting.Offer + "\n";
  out += SpreadLine("score", s.Score, 0);
  out += SpreadLine("shots per run", s.Shots, 0);
  out += SpreadLine("game seconds", s.GameSeconds, 1);
  out += "  highest tile  ";
  bool first = true;
  // The map ascends by tile, so walking it backwards names the highest tile first.
  for (auto it = s.HighestTiles.rbegin(); it != s.HighestTiles.rend(); ++it) {
    out +=
        (first ? "" : ", ") + Grouped(it->first) + " in " + Fixed(100.0 * it->second / std::max(1, s.Runs), 1) + " %";
    first = false;
  }
  out += "\n  offers taken  " + Grouped(s.OffersTaken) + " of " + Grouped(s.Offers) + "; milestones " +
         Grouped(s.Milestones) + " in " + Grouped(s.RunsWithMilestones) + " runs; rubies collected " +
         Grouped(s.Rubies) + "\n";
  // "game over" is the ordinary end and goes unmentioned; other ends get a line of their own.
  for (const auto& [end, count] : s.Ends)
    if (end != "game over") out += "  ended by " + end + ": " + Grouped(count) + " runs\n";
  out += "  speed         " + Fixed(setting.WallSeconds, 1) + " s on " + std::to_string(setting.Jobs) +
         (setting.Jobs == 1 ? " job: " : " jobs: ") + Grouped(PerMinute(s.Runs, setting.WallSeconds)) +
         " runs a minute, " +
         Grouped(setting.WallSeconds > 0 ? static_cast<double>(s.Frames) / setting.WallSeconds : 0) +
         " frames a second\n";
  return out;
}

}  // namespace App
