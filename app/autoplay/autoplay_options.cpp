/*
 * Reads the command line from left to right into an AutoplayOptions that starts with the struct's
 * defaults, and stops at the first argument it cannot accept. Numbers, names and ad settings are
 * checked as they are read, so a mistake in them is reported before a game is started. Small
 * lambdas inside the loop fetch an option's value by advancing the loop's own index. When an
 * option is repeated, the last one wins.
 */
#include "app/autoplay/autoplay_options.h"

#include <charconv>
#include <cmath>

#include "stand_ins/ads/ad_settings.h"

namespace App {
namespace {
// The number must fill the whole text: "12x" stops at the x, so end falls short and the answer is
// false. from_chars itself refuses leading spaces, a plus sign and values too large for T.
template <class T>
bool ParseWhole(const std::string& text, T& out) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size() && !text.empty();
}
}  // namespace

const char* AutoplayUsage() {
  return "usage: upshot autoplay --games N [--seed S] [--bot greedy|random] [--jobs J] [--out DIR]\n"
         "                       [--offer decline|video|rubies] [--session-runs K] [--data-dir DIR]\n"
         "                       [--ads fill=F,latency=S,...] [--max-run-minutes M] [--assets DIR] [--quiet]\n"
         "                       [--replays DIR]\n";
}

Engine::Result<AutoplayOptions> ParseAutoplayOptions(const std::vector<std::string>& args) {
  using Parsed = Engine::Result<AutoplayOptions>;
  AutoplayOptions out;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    std::string v;
    // Steps i onto the value, so the loop's next step passes over it. The reference a was bound
    // before that and still names the option in messages. The next argument is taken whatever it
    // looks like.
    auto value = [&] {
      if (i + 1 >= args.size()) return false;
      v = args[++i];
      return true;
    };
    const auto needsValue = [&] { return Parsed::Failure(a + " needs a value."); };
    // Both ends of the range are allowed: --jobs 256 passes, 0 and 257 fail.
    auto count = [&](int& target, int most) {
      if (!value()) return Engine::Status::Failure(a + " needs a value.");
      if (!ParseWhole(v, target) || target < 1 || target > most)
        return Engine::Status::Failure(a + " takes a whole number from 1 to " + std::to_string(most) + ", not \"" + v +
                                       "\".");
      return Engine::Status(Engine::Done{});
    };
    if (a == "--games") {
      if (Engine::Status counted = count(out.Games, 100000000); !counted) return Parsed::Failure(counted.Error());
    } else if (a == "--jobs") {
      if (Engine::Status counted = count(out.Jobs, 256); !counted) return Parsed::Failure(counted.Error());
    } else if (a == "--session-runs") {
      if (Engine::Status counted = count(out.SessionRuns, 100000000); !counted) return Parsed::Failure(counted.Error());
    } else if (a == "--seed") {
      if (!value()) return needsValue();
      // Seed is unsigned, so "-1" is refused, while 0 is allowed.
      if (!ParseWhole(v, out.Seed)) return Parsed::Failure("--seed takes a whole number, not \"" + v + "\".");
    } else if (a == "--bot") {
      if (!value()) return needsValue();
      if (v != "greedy" && v != "random") return Parsed::Failure("--bot is greedy or random, not \"" + v + "\".");
      out.Bot = v;
    } else if (a == "--offer") {
      if (!value()) return needsValue();
      if (!ParseOfferAnswer(v, out.Offer))
        return Parsed::Failure("--offer is decline, video or rubies, not \"" + v + "\".");
    } else if (a == "--ads") {
      if (!value()) return needsValue();
      // Filled only to find mistakes in the text, then dropped; the text itself is what the
      // options keep.
      Sdk::AdSettings settings;
      if (const Engine::Status given = Sdk::ApplyAdOptionString(v, settings); !given)
        return Parsed::Failure(given.Error());
      out.Ads = v;
    } else if (a == "--out") {
      if (!value()) return needsValue();
      out.Out = v;
    } else if (a == "--data-dir") {
      if (!value()) return needsValue();
      out.DataDir = v;
    } else if (a == "--replays") {
      if (!value()) return needsValue();
      out.ReplayDir = v;
    } else if (a == "--assets") {
      if (!value()) return needsValue();
      out.AssetDir = v;
    } else if (a == "--max-run-minutes") {
      if (!value()) return needsValue();
      double m = 0;
      // from_chars also reads fractions, "inf" and "nan" here: "1.5" passes, and isfinite stops
      // the other two, which m <= 0 would let through.
      if (!ParseWhole(v, m) || !std::isfinite(m) || m <= 0)
        return Parsed::Failure("--max-run-minutes takes a number of minutes above 0, not \"" + v + "\".");
      out.MaxRunMinutes = m;
    } else if (a == "--quiet") {
      out.Quiet = true;
    } else {
      // A stray value ends up here too: in "--quiet yes" it is "yes" that is reported.
      return Parsed::Failure("Unknown option \"" + a + "\".");
    }
  }
  return out;
}

}  // namespace App
