// A backend builds on the backend contract alone: following every include of
// the backends and of the contract, directly or through other headers, never
// reaches the world, scene objects, the rest of the engine or the game.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {
namespace fs = std::filesystem;

const fs::path kRoot = UPSHOT_SOURCE_DIR;

// Headers of the project this file includes, as paths from the root.
std::vector<std::string> ProjectIncludes(const fs::path& file) {
  static const std::regex include(R"(^\s*#\s*include\s*"([^"]+)\")");
  std::vector<std::string> out;
  std::ifstream in(file);
  std::smatch m;
  for (std::string line; std::getline(in, line);)
    if (std::regex_search(line, m, include)) out.push_back(m[1]);
  return out;
}

bool Allowed(const std::string& header) {
  static const std::vector<std::string> prefixes{"engine/backend/",  "engine/files/",  "engine/desktop/",
                                                 "engine/backends/", "engine/render/", "engine/audio/"};
  // Plain value types every layer shares: positions and colours, a value or the reason.
  if (header == "engine/core/math.h" || header == "engine/core/result.h") return true;
  for (const std::string& p : prefixes)
    if (header.rfind(p, 0) == 0) return true;
  return false;
}

// Every project header reachable from the files under these folders that is
// not allowed, each with the file that first led to it.
std::vector<std::string> ForbiddenReached(const std::vector<std::string>& folders) {
  std::vector<std::pair<std::string, std::string>> todo;  // header, reached from
  for (const std::string& folder : folders)
    for (const auto& entry : fs::recursive_directory_iterator(kRoot / folder))
      if (entry.is_regular_file())
        todo.emplace_back(fs::relative(entry.path(), kRoot).string(), std::string("(source)"));
  std::set<std::string> seen;
  std::vector<std::string> forbidden;
  while (!todo.empty()) {
    auto [header, from] = todo.back();
    todo.pop_back();
    if (!seen.insert(header).second) continue;
    if (!Allowed(header)) {
      forbidden.push_back(header + " (from " + from + ")");
      continue;
    }
    for (const std::string& next : ProjectIncludes(kRoot / header)) todo.emplace_back(next, header);
  }
  return forbidden;
}

TEST(BackendIncludes, TheContractAndTheBackendsReachNothingAboveThem) {
  std::vector<std::string> forbidden =
      ForbiddenReached({"engine/backend", "engine/files", "engine/desktop", "engine/backends"});
  std::string list;
  for (const std::string& f : forbidden) list += "\n  " + f;
  EXPECT_TRUE(forbidden.empty()) << "a backend may build only on plain data:" << list;
}

TEST(BackendIncludes, TheCheckSeesHeadersReachedThroughOthers) {
  // engine/render/camera.h is a component, so reaching it leads into the core.
  std::vector<std::string> forbidden = ForbiddenReached({"engine/render"});
  EXPECT_FALSE(forbidden.empty());
}

}  // namespace
