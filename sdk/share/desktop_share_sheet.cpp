/*
 * Saves a picture to the cache folder and puts its text on the clipboard. ShareImage checks the
 * name, makes the folder and writes the PNG, stopping at the first failure. Each way out passes
 * through the local finish, which logs failures and raises OnShared before the caller gets the
 * result.
 */
#include "sdk/share/desktop_share_sheet.h"

#include "engine/core/log.h"
#include "engine/platform/paths.h"
#include "engine/render/png.h"
#include "sdk/support/sentence.h"

namespace Sdk {
namespace {

// Refusing both kinds of slash and the dot names keeps the joined path directly inside the cache
// folder.
bool IsPlainFileName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
         name.find('\\') == std::string::npos;
}

}  // namespace

ShareResult DesktopShareSheet::ShareImage(const Engine::Bitmap& image, const std::string& fileName,
                                          const std::string& text) {
  ShareResult result;
  auto finish = [&]() {
    if (!result.Ok) Engine::Log::Warning(result.Message);
    OnShared.Invoke(result);
    return result;
  };
  if (!IsPlainFileName(fileName)) {
    result.Message = "Nothing was shared: \"" + fileName + "\" is not a plain file name.";
    return finish();
  }
  if (std::string error = Engine::EnsureDirectory(_cacheDir); !error.empty()) {
    result.Message = "Nothing was shared: " + Lowered(error);
    return finish();
  }
  const std::filesystem::path path = _cacheDir / fileName;
  std::string error;
  if (!Engine::WritePng(image, path.string(), &error)) {
    result.Message = "Nothing was shared: " + Lowered(error);
    return finish();
  }
  // Done only after the picture is written, so a failed share leaves the clipboard and the count
  // as they were.
  _clipboard.SetText(text);
  ++_shareCount;
  result.Ok = true;
  result.SavedPath = path.string();
  result.Message = "Picture saved to " + path.string() + "; the link is on the clipboard.";
  return finish();
}

}  // namespace Sdk
