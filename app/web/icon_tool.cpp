// Writes the app's icon as a PNG at build time, for the browser's manifest: the
// game's own icon picture (content/sprites/app_icon). A host program the browser
// build runs.
// Usage: icon_tool SIZE OUT.png
#include <cstdio>
#include <cstdlib>
#include <string>

#include "content/sprites/app_icon.h"
#include "engine/render/png.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: icon_tool SIZE OUT.png\n");
    return 2;
  }
  const int size = std::atoi(argv[1]);
  if (size < 16 || size > 4096) {
    std::fprintf(stderr, "icon_tool: the size must be from 16 to 4096 pixels.\n");
    return 2;
  }
  std::string error;
  if (!Engine::WritePng(Content::MakeAppIcon(size), argv[2], &error)) {
    std::fprintf(stderr, "icon_tool: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
