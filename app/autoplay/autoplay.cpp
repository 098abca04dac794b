/*
 * Carries one autoplay command from its arguments to its exit status: it checks the options, makes
 * the folders, splits the games into sessions, plays them, then turns the collected records into a
 * summary, charts and a report. Folders come before play, so an unusable output path fails before
 * a game starts. Each record is filed under its run number, so the order of arrival does not
 * matter. The sessions' data folders are removed whether or not play succeeded, and output files
 * are written only once every run has reported. Bad arguments return 2, other reported failures 1,
 * success 0.
 */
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

// Closes before testing the stream, because text still in the buffer may fail to be written only
// then. A failed open also leaves the stream failed, so the one test covers open, write and flush.
// An existing file is replaced.
Engine::Status WriteFile(const fs::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  out.close();
  if (!out) return Engine::Status::Failure("Could not write " + path.string() + ".");
  return Engine::Done{};
}

struct DataRoot {
  fs::path Path;
  bool Temporary = false;  // made for this command, and removed with all in it
};

// The folder the sessions keep their saves in: under --data-dir, or a new
// temporary one. Never the player's own data folder.
Engine::Result<DataRoot> MakeDataRoot(const AutoplayOptions& o) {
  std::error_code ec;
  fs::path root;
  bool temporary = false;
  if (o.DataDir) {
    root = *o.DataDir / "autoplay";
    temporary = false;
    fs::create_directories(root, ec);
  } else {
    // In memory where the system offers it: the game saves its profile,
    // synced to disk, at every new best score and ruby.
    fs::path base = access("/dev/shm", W_OK) == 0 ? fs::path("/dev/shm") : fs::temp_directory_path(ec);
    // mkdtemp replaces the X's inside the string itself, so the pattern has to be a writable
    // buffer, and root is taken from it only after the call. On failure errno goes into ec, which
    // the check below shares with create_directories.
    std::string pattern = (base / "upshot-autoplay-XXXXXX").string();
    if (!mkdtemp(pattern.data())) ec = std::error_code(errno, std::generic_category());
    root = pattern;
    temporary = true;
  }
  if (ec)
    return Engine::Result<DataRoot>::Failure("Could not make a data folder for the sessions (" + root.string() +
                                             "): " + ec.message() + ".");
  return DataRoot{root, temporary};
}

// The map is ordered by tile value, so the bars run from the lowest tile to the highest.
std::vector<Bar> TileBars(const RunSummary& s) {
  std::vector<Bar> bars;
  for (const auto& [tile, count] : s.HighestTiles) bars.push_back({std::to_string(tile), static_cast<double>(count)});
  return bars;
}

Engine::Status WriteOutputs(const AutoplayOptions& o, const std::vector<RunRecord>& runs, const RunSummary& s,
                            const RunSetting& setting, const std::string& report) {
  std::string lines;
  for (const RunRecord& r : runs) lines += ToJson(r).dump() + "\n";
  std::vector<double> scores;
  for (const RunRecord& r : runs) scores.push_back(r.Score);
  std::string bot = o.Bot + " bot, " + std::to_string(s.Runs) + " runs";
  const std::pair<const char*, std::string> files[] = {
      {"runs.jsonl", lines},
      {"summary.json", ToJson(s, setting).dump(2) + "\n"},
      {"scores.svg", HistogramSvg({"Scores (" + bot + ")", "score", "runs"}, scores)},
      {"highest_tiles.svg", BarChartSvg({"Highest tile per run (" + bot + ")", "highest tile", "runs"}, TileBars(s))},
      {"report.txt", report},
  };
  // Stops at the first file that fails and returns its message; files written before it stay in
  // the folder.
  for (const auto& [name, text] : files)
    if (Engine::Status written = WriteFile(o.Out / name, text); !written) return written;
  return Engine::Done{};
}
}  // namespace

int RunAutoplay(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  Engine::Result<AutoplayOptions> parsed = ParseAutoplayOptions(args);
  if (!parsed) {
    err << "upshot autoplay: " << parsed.Error() << "\n" << AutoplayUsage();
    return 2;
  }
  const AutoplayOptions o = parsed.Take();
  std::error_code ec;
  fs::create_directories(o.Out, ec);
  if (ec || !fs::is_directory(o.Out)) {
    err << "upshot autoplay: Could not make the output folder " << o.Out.string() << ".\n";
    return 1;
  }
  // The comma runs the creation first and lets is_directory alone decide. An empty ReplayDir means
  // no replays are kept and skips both.
  if (!o.ReplayDir.empty() && (fs::create_directories(o.ReplayDir, ec), !fs::is_directory(o.ReplayDir))) {
    err << "upshot autoplay: Could not make the replays folder " << o.ReplayDir.string() << ".\n";
    return 1;
  }
  const Engine::Result<DataRoot> madeRoot = MakeDataRoot(o);
  if (!madeRoot) {
    err << "upshot autoplay: " << madeRoot.Error() << "\n";
    return 1;
  }
  const fs::path& dataRoot = madeRoot.Value().Path;

  SessionPlan all;
  all.Runs = o.Games;
  all.Seed = o.Seed;
  all.Bot = o.Bot;
  all.Offer = o.Offer;
  all.Ads = o.Ads;
  all.AssetDir = o.AssetDir;
  all.ReplayDir = o.ReplayDir;
  // Minutes to seconds: the default 360 becomes 21600.
  all.MaxRunGameSeconds = o.MaxRunMinutes * 60;
  // The split is not given the job count, so how runs are grouped does not depend on --jobs.
  std::vector<SessionPlan> sessions = SplitIntoSessions(all, o.SessionRuns, dataRoot);

  // Made once here rather than in every session.
  SoundLoader::MakeNow();
  std::vector<RunRecord> runs(static_cast<size_t>(o.Games));
  std::vector<bool> seen(runs.size(), false);
  int done = 0;
  ProgressMeter progress(err, isatty(STDERR_FILENO) != 0, o.Games);
  auto start = std::chrono::steady_clock::now();
  auto elapsed = [&] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(); };
  Engine::Status played = PlaySessions(sessions, o.Jobs, [&](const RunRecord& r) {
    // A number out of range or already seen is dropped, so done counts distinct runs and equals
    // o.Games only when each slot of runs has been filled.
    if (r.Index < 0 || r.Index >= o.Games || seen[static_cast<size_t>(r.Index)]) return;
    runs[static_cast<size_t>(r.Index)] = r;
    seen[static_cast<size_t>(r.Index)] = true;
    ++done;
    if (!o.Quiet) progress.Update(done, elapsed());
  });
  // Taken before the clean-up, so time spent deleting folders does not count in the reported time.
  double wall = elapsed();
  if (!o.Quiet) progress.Finish(done, wall);
  for (const SessionPlan& s : sessions) fs::remove_all(s.DataDir, ec);
  if (madeRoot.Value().Temporary)
    fs::remove_all(dataRoot, ec);
  else
    fs::remove(dataRoot, ec);  // only when nothing else is in it
  // Without this check a missing run would enter the statistics as a default record with score 0.
  if (played && done != o.Games)
    played = Engine::Status::Failure("Only " + std::to_string(done) + " of " + std::to_string(o.Games) +
                                     " runs reported back.");
  if (!played) {
    err << "upshot autoplay: " << played.Error() << "\n";
    return 1;
  }

  RunSummary summary = Summarise(runs);
  RunSetting setting{o.Bot, o.Seed, ToString(o.Offer), o.Jobs, wall};
  std::string report = TextReport(summary, setting);
  if (const Engine::Status written = WriteOutputs(o, runs, summary, setting, report); !written) {
    err << "upshot autoplay: " << written.Error() << "\n";
    return 1;
  }
  out << report << "  written to " << o.Out.string()
      << "/: summary.json, runs.jsonl, scores.svg, highest_tiles.svg, report.txt\n";
  return 0;
}

}  // namespace App
