#pragma once
// A stand-in for the game's binary in the worker's place: a shell script that
// waits, spins or answers as the test wants, so that slow, stuck and broken
// workers can be had on demand.
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "support/temp_dir.h"

namespace ServerTests {

// The line a worker prints for a run that played back as it claims.
inline const char* const kMatchingLine =
    R"({"matches":true,"score":7,"frames":100,"ending":"quit","stateHash":"0x1","continuesSavedRun":false})";

inline std::filesystem::path FakeGame(const TestSupport::TempDir& dir, const std::string& body) {
  const std::filesystem::path script = dir / "fake-game";
  TestSupport::WriteText(script, "#!/bin/sh\n" + body + "\n");
  chmod(script.c_str(), 0755);
  return script;
}

}  // namespace ServerTests
