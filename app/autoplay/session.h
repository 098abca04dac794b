#pragma once
// One game session of autoplay: the game started once in this process and
// its runs played one after another, each next run started by replaying as a
// player would after the game over. Run i plays with seed Seed + i: the
// game's generator and the tweens' are seeded with it as the run starts.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "app/autoplay/run_end.h"
#include "app/autoplay/run_record.h"
#include "engine/core/math.h"
#include "engine/core/result.h"

namespace App {

struct SessionPlan {
  int FirstRun = 0;
  int Runs = 1;
  uint64_t Seed = 1;
  std::string Bot = "greedy";
  OfferAnswer Offer = OfferAnswer::Decline;
  // The ad stand-in's settings ("fill=0,latency=2"), over those of its file.
  std::string Ads;
  std::filesystem::path DataDir;   // the session's own; never the player's
  std::filesystem::path AssetDir;  // empty: the game's default
  // Where each game session is kept as a replay ("runs-F-L.replay", its
  // first and last run); empty: nowhere.
  std::filesystem::path ReplayDir;
  // The phone's shape at a quarter of its size each way: the board and the
  // runs are the same at any size of that shape, and the picture taken when
  // a run ends costs a sixteenth.
  Engine::Vector2Int Screen{270, 480};
  bool DrawFrames = false;  // no one looks
  // Real seconds with nothing to press and no run going on (no ad counting
  // down either) after which the game is taken to hang: the run ends as
  // "stuck" and the game is started again for the next. Far longer than any
  // popup, countdown or transition of the game.
  double StuckSeconds = 60;
  // A run that lasts longer than this in game time is cut short.
  double MaxRunGameSeconds = 6 * 3600;
};

inline uint64_t RunSeed(uint64_t seed, int run) { return seed + static_cast<uint64_t>(run); }

// Calls `done` after each run. A failure when the game could not start or a run
// could not be started.
Engine::Status PlaySession(const SessionPlan& plan, const std::function<void(const RunRecord&)>& done);

}  // namespace App
