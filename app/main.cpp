// Entry point: the headless runner, the scripted demo and the save-file tool.
#include <iostream>
#include <string>
#include <vector>

#include "app/autoplay/autoplay.h"
#include "app/command_line.h"
#include "app/demo.h"
#include "app/game_app.h"
#include "app/runner_protocol.h"
#include "app/save_tool.h"
#include "app/sounds_tool.h"
#include "engine/core/log.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (!args.empty() && args[0] == "sounds")
    return App::RunSoundsTool({args.begin() + 1, args.end()}, std::cout, std::cerr);
  if (!args.empty() && args[0] == "autoplay")
    return App::RunAutoplay({args.begin() + 1, args.end()}, std::cout, std::cerr);
  App::CommandLine cl;
  std::string error;
  if (!App::ParseCommandLine(args, cl, error)) {
    std::cerr << "upshot: " << error << "\n" << App::UsageText();
    return 2;
  }
  if (cl.RunMode == App::Mode::Help) {
    std::cout << App::UsageText();
    return 0;
  }
  if (cl.RunMode == App::Mode::SaveTool) return App::RunSaveTool(cl.Rest, std::cin, std::cout, std::cerr);
  // The backend is picked here, once. There is no window yet, so the demo runs
  // headless too, through the runner's protocol.
  cl.Options.MakeBackend = App::MakeHeadlessBackend;
  auto app = App::GameApp::Start(cl.Options, error);
  if (!app) {
    std::cerr << "upshot: " << error << "\n";
    return 1;
  }
  if (cl.RunMode == App::Mode::Headless) return App::RunHeadless(*app, std::cin, std::cout);
  return App::RunDemo(*app, std::cout);
}
