#pragma once
// `upshot autoplay`: bots play whole runs of the real game headless, as fast
// as the machine allows, and their statistics are written out.
#include <iosfwd>
#include <string>
#include <vector>

namespace App {

// Returns the process exit status.
int RunAutoplay(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace App
