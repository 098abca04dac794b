#pragma once
// Reads the game's command line into options, with one-sentence errors.
#include <string>
#include <vector>

#include "app/game_app.h"

namespace App {

enum class Mode { Demo, Headless, SaveTool, Help };

struct CommandLine {
  Mode RunMode = Mode::Demo;
  GameOptions Options;
  std::vector<std::string> Rest;  // the save tool's own arguments
};

// False when the arguments are wrong; `error` then says what to change.
bool ParseCommandLine(const std::vector<std::string>& args, CommandLine& out, std::string& error);
const char* UsageText();

}  // namespace App
