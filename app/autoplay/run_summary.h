#pragma once
// The statistics of many runs: percentiles of scores, shots and game time,
// how high the tiles went, offers, milestones and rubies; as JSON and as a
// short text report.
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/autoplay/run_record.h"

namespace App {

// The value below which a share p (0 to 1) of the values lies, interpolated
// linearly between the two nearest ranks (the usual "type 7" definition:
// p10 of 1..11 is 2, p50 of 1, 2, 3, 4 is 2.5). 0 for no values.
double Percentile(std::vector<double> values, double p);

struct Spread {
  double P10 = 0, P50 = 0, P90 = 0, Max = 0, Mean = 0;
};
Spread SpreadOf(const std::vector<double>& values);

struct RunSummary {
  int Runs = 0;
  Spread Shots, Score, GameSeconds;
  std::map<int, int> HighestTiles;  // tile value: runs that reached it as their highest
  int Offers = 0, OffersTaken = 0;
  int Milestones = 0, RunsWithMilestones = 0;
  int Rubies = 0;
  std::map<std::string, int> Ends;  // how runs ended: "game over", "time limit"
  long long Frames = 0;
};

RunSummary Summarise(const std::vector<RunRecord>& runs);

// What the summary says about the way the runs were played and how fast.
struct RunSetting {
  std::string Bot;
  unsigned long long Seed = 0;
  std::string Offer = "decline";  // how the one-more-chance offer was answered
  int Jobs = 1;
  double WallSeconds = 0;
};

nlohmann::json ToJson(const RunSummary& summary, const RunSetting& setting);
std::string TextReport(const RunSummary& summary, const RunSetting& setting);

}  // namespace App
