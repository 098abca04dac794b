#include "peer.h"

#include <stdio.h>
#include <sys/wait.h>

#include <fstream>
#include <sstream>

#include "temp_dir.h"

namespace TestUtil {
namespace {

std::string Quote(const std::string& s) { return "'" + s + "'"; }

std::string Slurp(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Runs a shell command, capturing stdout and stderr.
PeerRun Shell(const std::string& command) {
  TempDir scratch;
  const auto errFile = scratch / "stderr";
  PeerRun run;
  FILE* pipe = ::popen((command + " 2>" + Quote(errFile.string())).c_str(), "r");
  if (pipe == nullptr) return run;
  char buffer[4096];
  size_t n = 0;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) run.Out.append(buffer, n);
  const int status = ::pclose(pipe);
  run.Status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.Err = Slurp(errFile);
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
    _exe = built.Out;
  } else {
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

}  // namespace TestUtil
