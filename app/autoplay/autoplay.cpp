#include "app/autoplay/autoplay.h"

#include <chrono>
#include <ostream>

#include "app/autoplay/autoplay_options.h"
#include "app/autoplay/session.h"

namespace App {

int RunAutoplay(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  AutoplayOptions options;
  std::string error;
  if (!ParseAutoplayOptions(args, options, error)) {
    err << "upshot autoplay: " << error << "\n" << AutoplayUsage();
    return 2;
  }
  SessionPlan plan;
  plan.Runs = options.Games;
  plan.Seed = options.Seed;
  plan.Bot = options.Bot;
  plan.DataDir = options.DataDir.value_or("/tmp/upshot-autoplay-probe");
  auto t0 = std::chrono::steady_clock::now();
  bool ok = PlaySession(
      plan, [&](const RunRecord& r) { out << ToJson(r).dump() << "\n"; }, error);
  double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  err << s << " s\n";
  if (!ok) err << error << "\n";
  return ok ? 0 : 1;
}

}  // namespace App
