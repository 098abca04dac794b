/*
 * Converts a run's record to a JSON object and back. The two functions share their key names only
 * by repeating them, so a field added or renamed in one must be changed in the other.
 */
#include "app/autoplay/run_record.h"

namespace App {

nlohmann::json ToJson(const RunRecord& r) {
  return {{"run", r.Index},
          {"seed", r.Seed},
          {"shots", r.Shots},
          {"refusedShots", r.RefusedShots},
          {"score", r.Score},
          {"highestTile", r.HighestTile},
          {"offers", r.Offers},
          {"offersTaken", r.OffersTaken},
          {"milestones", r.Milestones},
          {"rubies", r.Rubies},
          {"gameSeconds", r.GameSeconds},
          {"frames", r.Frames},
          {"end", r.End},
          {"peakRssKb", r.PeakRssKb}};
}

// A missing key makes at throw and a value of the wrong kind makes get throw; both end as false.
// Fields read before that keep their new values, so r should be used only after true. Extra keys
// are ignored.
bool FromJson(const nlohmann::json& j, RunRecord& r) {
  if (!j.is_object()) return false;
  try {
    r.Index = j.at("run").get<int>();
    r.Seed = j.at("seed").get<uint64_t>();
    r.Shots = j.at("shots").get<int>();
    r.RefusedShots = j.at("refusedShots").get<int>();
    r.Score = j.at("score").get<int>();
    r.HighestTile = j.at("highestTile").get<int>();
    r.Offers = j.at("offers").get<int>();
    r.OffersTaken = j.at("offersTaken").get<int>();
    r.Milestones = j.at("milestones").get<int>();
    r.Rubies = j.at("rubies").get<int>();
    r.GameSeconds = j.at("gameSeconds").get<double>();
    r.Frames = j.at("frames").get<int64_t>();
    r.End = j.at("end").get<std::string>();
    r.PeakRssKb = j.at("peakRssKb").get<int64_t>();
  } catch (const nlohmann::json::exception&) {
    return false;
  }
  return true;
}

}  // namespace App
