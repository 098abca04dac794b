#pragma once
// The system's share sheet as the game uses it: a picture and a text, shared
// together, and a file beside them when there is one (a run's replay).
#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/bitmap.h"

namespace Sdk {

struct ShareResult {
  bool Ok = false;
  std::string SavedPath;     // where the picture was written
  std::string AttachedPath;  // where the attached file was written, when there was one
  std::string Message;       // one sentence for the person: where it went, or what went wrong
};

// A file shared beside the picture; no bytes, no file.
struct ShareAttachment {
  std::string FileName;  // a plain file name, as the picture's
  std::vector<std::uint8_t> Bytes;
};

class ShareSheet {
 public:
  virtual ~ShareSheet() = default;
  // fileName is a plain file name ("shared_screenshot.png"); the sheet decides the folder.
  ShareResult ShareImage(const Engine::Bitmap& image, const std::string& fileName, const std::string& text) {
    return ShareImage(image, fileName, text, ShareAttachment{});
  }
  // The attachment goes with the picture, or nothing is shared.
  virtual ShareResult ShareImage(const Engine::Bitmap& image, const std::string& fileName, const std::string& text,
                                 const ShareAttachment& attachment) = 0;
};

}  // namespace Sdk
