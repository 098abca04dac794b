#pragma once
// Reads the game's command line into options, with one-sentence errors.
#include <string>
#include <vector>

#include "app/game_app.h"
#include "engine/core/result.h"

namespace App {

enum class Mode { Window, Headless, Demo, SaveTool, Help };

struct CommandLine {
  Mode RunMode = Mode::Window;
  GameOptions Options;
  // --screen was given: the window's size in points, or the headless screen.
  bool ScreenGiven = false;
  // --control: the window also answers runner requests on standard input.
  bool Control = false;
  std::vector<std::string> Rest;  // the save tool's own arguments
  // --record FILE: the session is written there as a replay when it ends.
  std::string RecordTo;
};

// A failure, saying what to change, when the arguments are wrong.
Engine::Result<CommandLine> ParseCommandLine(const std::vector<std::string>& args);
const char* UsageText();

}  // namespace App
