#include "app/autoplay/autoplay.h"

#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <ostream>

#include "app/autoplay/autoplay_options.h"
#include "app/autoplay/progress_meter.h"
#include "app/autoplay/run_summary.h"
#include "app/autoplay/session_pool.h"
#include "app/autoplay/svg_chart.h"
#include "app/sound_loader.h"

namespace App {
namespace {
namespace fs = std::filesystem;

bool WriteFile(const fs::path& path, const std::string& text, std::string& error) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  out.close();
  if (!out) {
    error = "Could not write " + path.string() + ".";
    return false;
  }
  return true;
}

// The folder the sessions keep their saves in: under --data-dir, or a new
// temporary one. Never the player's own data folder.
bool MakeDataRoot(const AutoplayOptions& o, fs::path& root, bool& temporary, std::string& error) {
  std::error_code ec;
  if (o.DataDir) {
    root = *o.DataDir / "autoplay";
    temporary = false;
    fs::create_directories(root, ec);
  } else {
    // In memory where the system offers it: the game saves its profile,
    // synced to disk, at every new best score and ruby.
    fs::path base = access("/dev/shm", W_OK) == 0 ? fs::path("/dev/shm") : fs::temp_directory_path(ec);
    std::string pattern = (base / "upshot-autoplay-XXXXXX").string();
    if (!mkdtemp(pattern.data())) ec = std::error_code(errno, std::generic_category());
    root = pattern;
    temporary = true;
  }
  if (ec) error = "Could not make a data folder for the sessions (" + root.string() + "): " + ec.message() + ".";
  return !ec;
}

std::vector<Bar> TileBars(const RunSummary& s) {
  std::vector<Bar> bars;
  for (const auto& [tile, count] : s.HighestTiles) bars.push_back({std::to_string(tile), static_cast<double>(count)});
  return bars;
}

bool WriteOutputs(const AutoplayOptions& o, const std::vector<RunRecord>& runs, const RunSummary& s,
                  const RunSetting& setting, const std::string& report, std::string& error) {
  std::string lines;
  for (const RunRecord& r : runs) lines += ToJson(r).dump() + "\n";
  std::vector<double> scores;
  for (const RunRecord& r : runs) scores.push_back(r.Score);
  std::string bot = o.Bot + " bot, " + std::to_string(s.Runs) + " runs";
  return WriteFile(o.Out / "runs.jsonl", lines, error) &&
         WriteFile(o.Out / "summary.json", ToJson(s, setting).dump(2) + "\n", error) &&
         WriteFile(o.Out / "scores.svg", HistogramSvg({"Scores (" + bot + ")", "score", "runs"}, scores), error) &&
         WriteFile(o.Out / "highest_tiles.svg",
                   BarChartSvg({"Highest tile per run (" + bot + ")", "highest tile", "runs"}, TileBars(s)), error) &&
         WriteFile(o.Out / "report.txt", report, error);
}
}  // namespace

int RunAutoplay(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  Engine::Result<AutoplayOptions> parsed = ParseAutoplayOptions(args);
  if (!parsed) {
    err << "upshot autoplay: " << parsed.Error() << "\n" << AutoplayUsage();
    return 2;
  }
  const AutoplayOptions o = parsed.Take();
  std::string error;
  std::error_code ec;
  fs::create_directories(o.Out, ec);
  if (ec || !fs::is_directory(o.Out)) {
    err << "upshot autoplay: Could not make the output folder " << o.Out.string() << ".\n";
    return 1;
  }
  if (!o.ReplayDir.empty() && (fs::create_directories(o.ReplayDir, ec), !fs::is_directory(o.ReplayDir))) {
    err << "upshot autoplay: Could not make the replays folder " << o.ReplayDir.string() << ".\n";
    return 1;
  }
  fs::path dataRoot;
  bool temporary = false;
  if (!MakeDataRoot(o, dataRoot, temporary, error)) {
    err << "upshot autoplay: " << error << "\n";
    return 1;
  }

  SessionPlan all;
  all.Runs = o.Games;
  all.Seed = o.Seed;
  all.Bot = o.Bot;
  all.Offer = o.Offer;
  all.Ads = o.Ads;
  all.AssetDir = o.AssetDir;
  all.ReplayDir = o.ReplayDir;
  all.MaxRunGameSeconds = o.MaxRunMinutes * 60;
  std::vector<SessionPlan> sessions = SplitIntoSessions(all, o.SessionRuns, dataRoot);

  // Made once here rather than in every session.
  SoundLoader::MakeNow();
  std::vector<RunRecord> runs(static_cast<size_t>(o.Games));
  std::vector<bool> seen(runs.size(), false);
  int done = 0;
  ProgressMeter progress(err, isatty(STDERR_FILENO) != 0, o.Games);
  auto start = std::chrono::steady_clock::now();
  auto elapsed = [&] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(); };
  bool ok = PlaySessions(
      sessions, o.Jobs,
      [&](const RunRecord& r) {
        if (r.Index < 0 || r.Index >= o.Games || seen[static_cast<size_t>(r.Index)]) return;
        runs[static_cast<size_t>(r.Index)] = r;
        seen[static_cast<size_t>(r.Index)] = true;
        ++done;
        if (!o.Quiet) progress.Update(done, elapsed());
      },
      error);
  double wall = elapsed();
  if (!o.Quiet) progress.Finish(done, wall);
  for (const SessionPlan& s : sessions) fs::remove_all(s.DataDir, ec);
  if (temporary)
    fs::remove_all(dataRoot, ec);
  else
    fs::remove(dataRoot, ec);  // only when nothing else is in it
  if (ok && done != o.Games) {
    ok = false;
    error = "Only " + std::to_string(done) + " of " + std::to_string(o.Games) + " runs reported back.";
  }
  if (!ok) {
    err << "upshot autoplay: " << error << "\n";
    return 1;
  }

  RunSummary summary = Summarise(runs);
  RunSetting setting{o.Bot, o.Seed, ToString(o.Offer), o.Jobs, wall};
  std::string report = TextReport(summary, setting);
  if (!WriteOutputs(o, runs, summary, setting, report, error)) {
    err << "upshot autoplay: " << error << "\n";
    return 1;
  }
  out << report << "  written to " << o.Out.string()
      << "/: summary.json, runs.jsonl, scores.svg, highest_tiles.svg, report.txt\n";
  return 0;
}

}  // namespace App
