#pragma once
// What autoplay keeps of one run, and its JSON line.
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

namespace App {

struct RunRecord {
  int Index = 0;
  uint64_t Seed = 0;
  int Shots = 0;         // shots the board took
  int RefusedShots = 0;  // releases over a full column
  int Score = 0;
  int HighestTile = 0;
  int Offers = 0;  // one-more-chance offers made
  int OffersTaken = 0;
  int Milestones = 0;  // new multiples of 2048 reached
  int Rubies = 0;      // rubies collected from the board
  double GameSeconds = 0;
  int64_t Frames = 0;
  std::string End;        // "game over", or "time limit" when the run was cut short
  int64_t PeakRssKb = 0;  // of the process that played it, when the run ended

  bool operator==(const RunRecord&) const = default;
};

nlohmann::json ToJson(const RunRecord& run);
// False when the line is not a run record.
bool FromJson(const nlohmann::json& line, RunRecord& run);

}  // namespace App
