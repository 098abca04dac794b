/*
 * Writes each of the game's clips to a WAV file and prints its path once it is written.
 */
#include "app/tools/sounds_tool.h"

#include <filesystem>
#include <ostream>

#include "content/sounds/sound_bank.h"
#include "content/sounds/wav_file.h"

namespace App {
namespace {

int Usage(std::ostream& err) {
  err << "usage: upshot sounds export DIR     write every game sound as DIR/<id>.wav\n";
  return 2;
}

int Export(const std::filesystem::path& dir, std::ostream& out, std::ostream& err) {
  for (const Engine::AudioClip& clip : Content::MakeGameSounds()) {
    std::filesystem::path file = dir / (clip.name + ".wav");
    // The first failure ends the export; files written before it stay and are already listed.
    if (const Engine::Status written = Content::WriteWavFile(file, clip); !written) {
      err << written.Error() << "\n";
      return 1;
    }
    out << file.string() << "\n";
  }
  return out.good() ? 0 : 1;
}

}  // namespace

int RunSoundsTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  // An empty DIR would put the files in the current folder, so it counts as bad usage.
  if (args.size() != 2 || args[0] != "export" || args[1].empty()) return Usage(err);
  return Export(args[1], out, err);
}

}  // namespace App
