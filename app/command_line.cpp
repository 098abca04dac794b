/*
 * Turns the program's arguments into a CommandLine, or into a one-sentence failure for the first
 * argument that cannot be used. ParseCommandLine walks the list once from left to right, with
 * ParseUnsigned and ParseScreen checking numbers and sizes. A first word "save" skips that walk
 * and hands the remaining words on untouched. Values whose meaning depends on other settings are
 * stored as given.
 */
#include "app/command_line.h"

#include <charconv>

#include "game/replay/daily_seed.h"
#include "game/services/config_loader.h"

namespace App {
namespace {
// The whole text must be digits: from_chars takes no leading space or sign for an unsigned type
// and reports overflow through `ec`, and the end test turns down "12a".
bool ParseUnsigned(const std::string& text, uint64_t& out) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size() && !text.empty();
}

// Splits at the first small "x": "1080x1920" gives 1080 and 1920, while "1080x19x20" fails because
// "19x20" is not a number. `out` is written only on success, so a bad size leaves the default in
// place.
bool ParseScreen(const std::string& text, Engine::Vector2Int& out) {
  size_t x = text.find('x');
  if (x == std::string::npos) return false;
  uint64_t w = 0, h = 0;
  if (!ParseUnsigned(text.substr(0, x), w) || !ParseUnsigned(text.substr(x + 1), h)) return false;
  // Checked while still 64 bits wide, so the casts to int32_t below cannot lose anything.
  if (w < 16 || h < 16 || w > 16384 || h > 16384) return false;
  out = {static_cast<int32_t>(w), static_cast<int32_t>(h)};
  return true;
}
}  // namespace

const char* UsageText() {
  return "usage: upshot [--seed N] [--screen WxH] [--data-dir DIR] [--cache-dir DIR] [--assets DIR] [--control]\n"
         "              [--ads fill=F,latency=S,fail=F,videoSeconds=S,interstitialSeconds=S]   (the window)\n"
         "       upshot --headless [--seed N] [--screen WxH] [--data-dir DIR] [--cache-dir DIR] [--assets DIR] [--ads "
         "...]\n"
         "       (both also take --remote-config file:///PATH|http://HOST/PATH and --record FILE, the session as a "
         "replay,\n"
         "        --games-server https://HOST, the score server, and --date YYYY-MM-DD, the day of the\n"
         "        daily challenge; headless plays 2027-01-01 without it)\n"
         "       upshot replay --headless FILE [--diverge]   (plays a replay; exit 0 when it ends as recorded)\n"
         "       upshot --demo [--seed N]\n"
         "       upshot save dump FILE | upshot save write FILE | upshot sounds export DIR\n";
}

// Options may come in any order, and when one is repeated the last one counts. That holds for the
// mode too: "--headless --demo" ends as Demo.
Engine::Result<CommandLine> ParseCommandLine(const std::vector<std::string>& args) {
  using Parsed = Engine::Result<CommandLine>;
  CommandLine out;
  // Set before the walk so that --assets can replace it.
  out.Options.AssetDir = Vesk::DefaultAssetDir();
  if (!args.empty() && args[0] == "save") {
    out.RunMode = Mode::SaveTool;
    out.Rest.assign(args.begin() + 1, args.end());
    return out;
  }
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Takes the next argument and moves `i` past it, so the loop does not read the value as an
    // option. The text is taken as it stands, even when it begins with dashes; it fails only at
    // the end of the list.
    auto value = [&](std::string& v) {
      if (i + 1 >= args.size()) return false;
      v = args[++i];
      return true;
    };
    // `a` still names the option after `i` has moved, so the message is about the option and not
    // its value.
    const auto needsValue = [&] { return Parsed::Failure(a + " needs a value."); };
    std::string v;
    if (a == "--headless") {
      out.RunMode = Mode::Headless;
    } else if (a == "--demo") {
      out.RunMode = Mode::Demo;
    } else if (a == "--control") {
      out.Control = true;
    } else if (a == "--help" || a == "-h") {
      out.RunMode = Mode::Help;
    } else if (a == "--seed") {
      uint64_t seed = 0;
      if (!value(v)) return needsValue();
      // A separate message from the missing value, quoting what was typed: "--seed -5" ends here
      // because of the sign.
      if (!ParseUnsigned(v, seed)) return Parsed::Failure("--seed takes a whole number, not \"" + v + "\".");
      out.Options.Seed = seed;
    } else if (a == "--screen") {
      if (!value(v)) return needsValue();
      if (!ParseScreen(v, out.Options.Screen))
        return Parsed::Failure("--screen takes WIDTHxHEIGHT in pixels (16 to 16384 each), not \"" + v + "\".");
      // Lets a caller tell a size that was asked for from the default, even when the two are
      // equal.
      out.ScreenGiven = true;
    } else if (a == "--data-dir") {
      if (!value(v)) return needsValue();
      out.Options.DataDir = v;
    } else if (a == "--remote-config") {
      if (!value(v)) return needsValue();
      out.Options.Cloud.RemoteConfigSource = v;
    } else if (a == "--games-server") {
      // Checked when the stand-ins are made, as games.json's "server" is.
      if (!value(v)) return needsValue();
      out.Options.GamesServer = v;
    } else if (a == "--cache-dir") {
      if (!value(v)) return needsValue();
      out.Options.CacheDir = v;
    } else if (a == "--ads") {
      // Checked when the stand-in is made, with the settings file under it.
      if (!value(v)) return needsValue();
      out.Options.AdsOption = v;
    } else if (a == "--date") {
      if (!value(v)) return needsValue();
      // Only checked here; the text itself is kept, and the parsed day is dropped.
      if (!Replay::ParseDay(v))
        return Parsed::Failure("--date takes a day as YYYY-MM-DD (2000 to 9999), not \"" + v + "\".");
      out.Options.Date = v;
    } else if (a == "--record") {
      if (!value(out.RecordTo)) return needsValue();
    } else if (a == "--assets") {
      if (!value(v)) return needsValue();
      out.Options.AssetDir = v;
    } else {
      // Whatever matched no branch ends the parse at once, so a mistyped option is reported rather
      // than ignored.
      return Parsed::Failure("Unknown option \"" + a + "\".");
    }
  }
  return out;
}

}  // namespace App
