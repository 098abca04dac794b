#pragma once
// The system's share sheet as the game uses it: a picture and a text, shared together.
#include <string>

#include "engine/render/bitmap.h"

namespace Sdk {

struct ShareResult {
  bool Ok = false;
  std::string SavedPath;  // where the picture was written
  std::string Message;    // one sentence for the person: where it went, or what went wrong
};

class ShareSheet {
 public:
  virtual ~ShareSheet() = default;
  // fileName is a plain file name ("shared_screenshot.png"); the sheet decides the folder.
  virtual ShareResult ShareImage(const Engine::Bitmap& image, const std::string& fileName, const std::string& text) = 0;
};

}  // namespace Sdk
