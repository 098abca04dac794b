#pragma once
// The share sheet's desktop stand-in: the picture is written as a PNG into the cache
// folder (replacing the last one), an attached file (a run's replay) beside it, the
// text goes on the clipboard, and OnShared says where the picture is so the game can
// show it in a toast.
#include <filesystem>

#include "engine/core/event.h"
#include "stand_ins/share/clipboard.h"
#include "stand_ins/share/share_sheet.h"

namespace Sdk {

class DesktopShareSheet final : public ShareSheet {
 public:
  // clipboard must outlive the sheet.
  DesktopShareSheet(std::filesystem::path cacheDir, Clipboard& clipboard)
      : _cacheDir(std::move(cacheDir)), _clipboard(clipboard) {}

  using ShareSheet::ShareImage;
  ShareResult ShareImage(const Engine::Bitmap& image, const std::string& fileName, const std::string& text,
                         const ShareAttachment& attachment) override;

  // Raised after every attempt, successful or not.
  Engine::Event<const ShareResult&> OnShared;
  int ShareCount() const { return _shareCount; }  // successful shares

 private:
  std::filesystem::path _cacheDir;
  Clipboard& _clipboard;
  int _shareCount = 0;
};

}  // namespace Sdk
