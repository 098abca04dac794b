/*
 * Builds the .NET peer through a script, once per process, and starts it under Mono for each file
 * to write or read. The constructor keeps either the program's path or the reason there is none;
 * Write and Read go through Run, which expects arguments already quoted and a peer that is
 * available.
 */
#include "peer.h"

#include "support/process.h"

namespace TestSupport {
namespace {

std::string Quote(const std::string& s) { return ShellQuote(s); }

// Runs a shell command; the peer's answers are read without their final newline.
PeerRun Shell(const std::string& command) {
  ProcessRun p = RunProcess(command);
  PeerRun run{p.Status, std::move(p.Out), std::move(p.Err)};
  while (!run.Out.empty() && run.Out.back() == '\n') run.Out.pop_back();
  while (!run.Err.empty() && run.Err.back() == '\n') run.Err.pop_back();
  return run;
}

}  // namespace

Peer::Peer() {
  const auto buildDir = std::filesystem::path(UPSHOT_BINARY).parent_path() / "nrbf_peer";
  const PeerRun built =
      Shell(Quote(std::string(UPSHOT_SOURCE_DIR) + "/scripts/peer.sh") + " " + Quote(buildDir.string()));
  if (built.Status == 0) {
    // The script's whole standard output is taken as the path of the program.
    _exe = built.Out;
  } else {
    // The reason must not be empty, because Available() takes an empty one to mean that the peer
    // can run.
    _unavailable = built.Err.empty() ? "The save-file peer could not be built." : built.Err;
  }
}

const Peer& Peer::Instance() {
  static const Peer peer;
  return peer;
}

PeerRun Peer::Run(const std::string& arguments) const {
  return Shell("mono " + Quote(_exe.string()) + " " + arguments);
}

PeerRun Peer::Write(const std::string& json, const std::filesystem::path& file, bool untyped) const {
  // Through a file: Mono decodes command-line arguments by locale.
  const auto input = file.string() + ".json";
  WriteText(input, json);
  return Run(std::string(untyped ? "write-untyped " : "write ") + Quote(file.string()) + " " + Quote(input));
}

PeerRun Peer::Read(const std::filesystem::path& file) const { return Run("read " + Quote(file.string())); }

}  // namespace TestSupport
