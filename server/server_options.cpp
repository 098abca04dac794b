/*
 * Turns the command line into ServerOptions, starting from the defaults and overwriting what the
 * flags name. Apart from help, every flag takes the argument after it as its value, and parsing
 * ends at the first one that is refused, with a sentence quoting it. The numeric flags share
 * ReadNumber, which writes its target only on success.
 */
#include "server/server_options.h"

#include <charconv>

namespace Server {

const char* const kServerUsage =
    "usage: upshot-server [--db FILE | --db postgresql://...] [--listen ADDRESS:PORT] [--game PATH]\n"
    "                     [--assets DIR] [--workers N] [--queue N] [--max-frames N] [--cpu-seconds N]\n"
    "                     [--wall-seconds N] [--worker-memory-mb N] [--threads N]\n"
    "                     [--rate-per-address N] [--rate-per-token N]   (requests a minute, 0: none)\n";

namespace {

// The number must fill the whole text: for "80x" the parse stops before the x, so end falls short
// and the value is refused.
template <typename Number>
bool ReadNumber(const std::string& text, Number& out, Number low, Number high) {
  Number n{};
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
  if (ec != std::errc{} || end != text.data() + text.size() || n < low || n > high) return false;
  out = n;
  return true;
}

}  // namespace

Engine::Result<ParsedOptions> ParseServerOptions(const std::vector<std::string>& args) {
  using Parsed = Engine::Result<ParsedOptions>;
  ParsedOptions parsed;
  ServerOptions& o = parsed.options;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& flag = args[i];
    if (flag == "--help" || flag == "-h") {
      parsed.help = true;
      return parsed;
    }
    // This comes before the flag's name is looked up, so the sentence has to cover both an unknown
    // last argument and a known one without a value.
    if (i + 1 >= args.size()) return Parsed::Failure("\"" + flag + "\" is not an option, or it lacks its value.");
    const std::string& value = args[++i];
    bool ok = true;
    uint64_t memoryMb = 0;
    if (flag == "--db") {
      o.db = value;
      ok = !value.empty();
    } else if (flag == "--listen") {
      // Splitting at the last colon keeps those inside an IPv6 address: "[::1]:8787" gives the
      // host "[::1]" and the port 8787. A value that starts with its only colon has no host and is
      // refused.
      const std::size_t colon = value.rfind(':');
      ok = colon != std::string::npos && colon > 0 && ReadNumber(value.substr(colon + 1), o.port, 0, 65535);
      if (ok) o.host = value.substr(0, colon);
      // "[::1]:8787": the brackets only mark the address out.
      if (ok && o.host.size() > 2 && o.host.front() == '[' && o.host.back() == ']') {
        o.host = o.host.substr(1, o.host.size() - 2);
      }
    } else if (flag == "--game") {
      o.game = value;
    } else if (flag == "--assets") {
      o.assets = value;
    } else if (flag == "--workers") {
      ok = ReadNumber(value, o.verifier.workers, 1, 256);
    } else if (flag == "--queue") {
      ok = ReadNumber(value, o.verifier.queue, 0, 100'000);
    } else if (flag == "--max-frames") {
      ok = ReadNumber<uint64_t>(value, o.verifier.maxFrames, 1, 100'000'000);
    } else if (flag == "--cpu-seconds") {
      ok = ReadNumber(value, o.verifier.cpuSeconds, 1, 3600);
    } else if (flag == "--wall-seconds") {
      ok = ReadNumber(value, o.verifier.wallSeconds, 1, 3600);
    } else if (flag == "--worker-memory-mb") {
      // Shifting by 20 turns megabytes into bytes, so 64 becomes 67108864. The upper limit of 1 <<
      // 20 megabytes is 2^40 bytes, which still fits 64 bits.
      ok = ReadNumber<uint64_t>(value, memoryMb, 0, 1 << 20);
      o.verifier.memoryBytes = memoryMb << 20;
    } else if (flag == "--threads") {
      ok = ReadNumber(value, o.threads, 1, 4096);
    } else if (flag == "--rate-per-address") {
      ok = ReadNumber(value, o.perAddressPerMinute, 0.0, 1e9);
    } else if (flag == "--rate-per-token") {
      ok = ReadNumber(value, o.perTokenPerMinute, 0.0, 1e9);
    } else {
      return Parsed::Failure("\"" + flag + "\" is not an option.");
    }
    if (!ok) return Parsed::Failure("\"" + value + "\" is not a value " + flag + " takes.");
  }
  // Worked out after the loop because --workers and --queue may come in any order. With 4 workers
  // and a queue of 16 it gives 28. An explicit --threads is at least 1, so 0 means it was not
  // given.
  if (o.threads == 0) o.threads = o.verifier.workers + o.verifier.queue + 8;
  return parsed;
}

}  // namespace Server
