#pragma once
// Runs a shell command for a test, feeding it standard input and capturing
// both of its outputs.
#include <stdio.h>
#include <sys/wait.h>

#include <string>

#include "support/temp_dir.h"

namespace TestSupport {

struct ProcessRun {
  int Status = -1;  // exit status, -1 when it did not exit normally
  std::string Out;
  std::string Err;
};

inline std::string ShellQuote(const std::string& s) {
  std::string quoted = "'";
  for (char c : s) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

inline ProcessRun RunProcess(const std::string& command, const std::string& input = "") {
  TempDir scratch;
  const auto in = scratch / "stdin";
  const auto err = scratch / "stderr";
  WriteText(in, input);
  ProcessRun run;
  FILE* pipe = ::popen((command + " <" + ShellQuote(in.string()) + " 2>" + ShellQuote(err.string())).c_str(), "r");
  if (pipe == nullptr) return run;
  char buffer[4096];
  size_t n = 0;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) run.Out.append(buffer, n);
  const int status = ::pclose(pipe);
  run.Status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.Err = ReadText(err);
  return run;
}

}  // namespace TestSupport
