#pragma once
// The score server's command line.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/result.h"
#include "server/run_verifier.h"

namespace Server {

struct ServerOptions {
  std::string db = "upshot-scores.sqlite";
  std::string host = "127.0.0.1";
  int port = 8787;  // 0: any free port (printed at start)
  std::string game;
  std::string assets;
  int threads = 0;  // 0: enough for every run being played or waiting, and more for the boards
  VerifierLimits verifier;
  double perAddressPerMinute = 600;
  double perTokenPerMinute = 120;
  std::size_t maxRunBytes = 64 << 10;
  int requestSeconds = 5;  // to read a request and to write its answer
};

struct ParsedOptions {
  ServerOptions options;
  bool help = false;  // --help: the usage is asked for, the options stay as they default
};
// The options, or the sentence saying what is wrong with the arguments.
Engine::Result<ParsedOptions> ParseServerOptions(const std::vector<std::string>& args);
extern const char* const kServerUsage;

}  // namespace Server
