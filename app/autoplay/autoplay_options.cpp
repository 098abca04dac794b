#include "app/autoplay/autoplay_options.h"

#include <charconv>
#include <cmath>

#include "stand_ins/ads/ad_settings.h"

namespace App {
namespace {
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

bool ParseAutoplayOptions(const std::vector<std::string>& args, AutoplayOptions& out, std::string& error) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    std::string v;
    auto value = [&] {
      if (i + 1 >= args.size()) {
        error = a + " needs a value.";
        return false;
      }
      v = args[++i];
      return true;
    };
    auto count = [&](int& target, int most) {
      if (!value()) return false;
      if (!ParseWhole(v, target) || target < 1 || target > most) {
        error = a + " takes a whole number from 1 to " + std::to_string(most) + ", not \"" + v + "\".";
        return false;
      }
      return true;
    };
    if (a == "--games") {
      if (!count(out.Games, 100000000)) return false;
    } else if (a == "--jobs") {
      if (!count(out.Jobs, 256)) return false;
    } else if (a == "--session-runs") {
      if (!count(out.SessionRuns, 100000000)) return false;
    } else if (a == "--seed") {
      if (!value()) return false;
      if (!ParseWhole(v, out.Seed)) {
        error = "--seed takes a whole number, not \"" + v + "\".";
        return false;
      }
    } else if (a == "--bot") {
      if (!value()) return false;
      if (v != "greedy" && v != "random") {
        error = "--bot is greedy or random, not \"" + v + "\".";
        return false;
      }
      out.Bot = v;
    } else if (a == "--offer") {
      if (!value()) return false;
      if (!ParseOfferAnswer(v, out.Offer)) {
        error = "--offer is decline, video or rubies, not \"" + v + "\".";
        return false;
      }
    } else if (a == "--ads") {
      if (!value()) return false;
      Sdk::AdSettings settings;
      if (const Engine::Status given = Sdk::ApplyAdOptionString(v, settings); !given) {
        error = given.Error();
        return false;
      }
      out.Ads = v;
    } else if (a == "--out") {
      if (!value()) return false;
      out.Out = v;
    } else if (a == "--data-dir") {
      if (!value()) return false;
      out.DataDir = v;
    } else if (a == "--replays") {
      if (!value()) return false;
      out.ReplayDir = v;
    } else if (a == "--assets") {
      if (!value()) return false;
      out.AssetDir = v;
    } else if (a == "--max-run-minutes") {
      if (!value()) return false;
      double m = 0;
      if (!ParseWhole(v, m) || !std::isfinite(m) || m <= 0) {
        error = "--max-run-minutes takes a number of minutes above 0, not \"" + v + "\".";
        return false;
      }
      out.MaxRunMinutes = m;
    } else if (a == "--quiet") {
      out.Quiet = true;
    } else {
      error = "Unknown option \"" + a + "\".";
      return false;
    }
  }
  return true;
}

}  // namespace App
