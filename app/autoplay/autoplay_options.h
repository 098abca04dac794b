#pragma once
// The command line of `upshot autoplay`, read into options with one-sentence
// errors.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/autoplay/run_end.h"
#include "engine/core/result.h"

namespace App {

struct AutoplayOptions {
  int Games = 100;
  uint64_t Seed = 1;
  std::string Bot = "greedy";
  int Jobs = 1;
  std::filesystem::path Out = "autoplay";
  OfferAnswer Offer = OfferAnswer::Decline;
  std::string Ads;  // the ad stand-in's settings, as the runner's --ads takes them
  // Runs played one after another in one game session (one process). Runs
  // are split into sessions by their number, so --jobs never changes them.
  int SessionRuns = 50;
  // The parent of the sessions' data folders; a temporary folder otherwise.
  std::optional<std::filesystem::path> DataDir;
  std::filesystem::path AssetDir;   // empty: the game's default
  std::filesystem::path ReplayDir;  // where each session's replay is kept; empty: nowhere
  double MaxRunMinutes = 360;       // of game time, before a run is cut short
  bool Quiet = false;               // no progress, only the report
};

// A failure, saying what to change, when the arguments are wrong.
Engine::Result<AutoplayOptions> ParseAutoplayOptions(const std::vector<std::string>& args);
const char* AutoplayUsage();

}  // namespace App
