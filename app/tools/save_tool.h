#pragma once
// `upshot save dump FILE` prints a save file as one line of JSON;
// `upshot save write FILE` reads that JSON on stdin and writes the save file
// (atomically). Exit status 0 on success, 1 for a bad file or bad JSON (one
// sentence on stderr), 2 for bad usage.
#include <iosfwd>
#include <string>
#include <vector>

namespace App {

// `args` are the words after "save".
int RunSaveTool(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err);

// The whole command line: argv[0] is the program, argv[1] is "save".
int RunSaveTool(int argc, char** argv);

}  // namespace App
