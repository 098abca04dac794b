/*
 * Turns a save file into JSON text and back for the command line. The argc/argv overload drops the
 * first two words, binds the standard streams and calls the other, which picks Dump or Write by
 * the first word left and falls back to Usage. The status these return is passed up unchanged as
 * the exit status.
 */
#include "app/tools/save_tool.h"

#include <filesystem>
#include <iostream>

#include "engine/files/folder_lock.h"
#include "game/services/profile_file.h"
#include "game/services/profile_json.h"

namespace App {
namespace {

// Far above any real profile's JSON; keeps a runaway pipe from filling memory.
constexpr size_t MaxJsonBytes = 16 << 20;

int Usage(std::ostream& err) {
  err << "usage: upshot save dump FILE      print the save file as JSON\n"
         "       upshot save write FILE     write the save file from JSON on stdin\n";
  return 2;
}

int Dump(const std::string& file, std::ostream& out, std::ostream& err) {
  const Vesk::ProfileFileRead read = Vesk::ReadProfileFile(file);
  if (read.Result != Vesk::ProfileFileRead::Outcome::Loaded) {
    err << read.Error << "\n";
    return 1;
  }
  out << Vesk::ProfileToJson(read.Value) << "\n";
  // An output stream that has already failed by now turns the status into 1.
  return out.good() ? 0 : 1;
}

int Write(const std::string& file, std::istream& in, std::ostream& err) {
  std::string json;
  char buffer[4096];
  // A final short read fails yet leaves its bytes counted in gcount: 5000 bytes arrive as 4096,
  // then 904, and the next read, with none, ends the loop.
  while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
    json.append(buffer, static_cast<size_t>(in.gcount()));
    if (json.size() > MaxJsonBytes) {
      err << "The JSON on stdin is larger than " << MaxJsonBytes << " bytes.\n";
      return 1;
    }
  }
  // Parsed before the lock is asked for, so bad JSON never gets as far as the save file.
  auto profile = Vesk::ProfileFromJson(json);
  if (!profile) {
    err << profile.Error() << "\n";
    return 1;
  }
  // A game running on the same folder would write its own profile over this one.
  const std::filesystem::path path(file);
  // A bare file name has an empty parent, so "." stands in for it. The lock object lives until the
  // function returns and so spans the save.
  const auto lock = Engine::FolderLock::For(path.parent_path().empty() ? "." : path.parent_path());
  if (!lock->MayWrite()) {
    err << "A copy of the game is running on the folder of " << file
        << ", so it was left as it was; close the game first.\n";
    return 1;
  }
  if (const Engine::Status saved = Vesk::SaveProfileFile(file, profile.Value()); !saved) {
    err << saved.Error() << "\n";
    return 1;
  }
  return 0;
}

}  // namespace

int RunSaveTool(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err) {
  if (args.size() != 2) return Usage(err);
  if (args[0] == "dump") return Dump(args[1], out, err);
  if (args[0] == "write") return Write(args[1], in, err);
  return Usage(err);
}

int RunSaveTool(int argc, char** argv) {
  std::vector<std::string> args;
  for (int i = 2; i < argc; ++i) args.emplace_back(argv[i]);
  return RunSaveTool(args, std::cin, std::cout, std::cerr);
}

}  // namespace App
