#pragma once
// `upshot sounds export DIR` writes every synthesised clip of the game as
// DIR/<id>.wav and lists the files it wrote. Exit status 0 on success, 1 when a
// file cannot be written (one sentence on stderr), 2 for bad usage.
#include <iosfwd>
#include <string>
#include <vector>

namespace App {

// `args` are the words after "sounds".
int RunSoundsTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace App
