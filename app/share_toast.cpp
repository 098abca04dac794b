/*
 * Chooses between three toasts, for a failed share, a picture alone and a picture with its replay,
 * and logs the full paths.
 */
#include "app/share_toast.h"

#include <filesystem>

#include "engine/core/log.h"

namespace App {

std::string ShareToastText(const Sdk::ShareResult& result) {
  if (!result.Ok) return "Nothing was shared:\nthe picture could not be saved.";  // the sheet logged why
  Engine::Log::Info("The shared picture is " + result.SavedPath + ".");
  // For /a/Pictures/x.png this gives Pictures; a bare file name has no parent, so the cache folder
  // is named instead.
  std::string folder = std::filesystem::path(result.SavedPath).parent_path().filename().string();
  std::string where = folder.empty() ? "the game's cache folder" : "the \"" + folder + "\" folder";
  if (!result.AttachedPath.empty()) {
    Engine::Log::Info("The shared replay is " + result.AttachedPath + ".");
    return "Picture and replay saved in " + where + ".\nThe game's link is on the clipboard.";
  }
  return "Picture saved in " + where + ".\nThe game's link is on the clipboard.";
}

}  // namespace App
