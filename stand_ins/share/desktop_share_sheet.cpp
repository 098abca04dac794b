#include "stand_ins/share/desktop_share_sheet.h"

#include <system_error>

#include "engine/core/log.h"
#include "engine/core/sentence.h"
#include "engine/platform/atomic_file.h"
#include "engine/platform/paths.h"
#include "engine/render/png.h"

namespace Sdk {
namespace {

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
  if (const Engine::Status made = Engine::EnsureDirectory(_cacheDir); !made) {
    result.Message = "Nothing was shared: " + Engine::LowerFirst(made.Error());
    return finish();
  }
  const std::filesystem::path path = _cacheDir / fileName;
  if (image.Empty()) {
    result.Message = "Nothing was shared: there is no picture to write.";
    return finish();
  }
  // Written beside and renamed over, so a link in the picture's place is replaced, never
  // written through; it is said, as whatever pointed there no longer does.
  if (std::string link = Engine::LinkInPlaceNotice(path); !link.empty())
    Engine::Log::Warning("The shared picture " + link);
  const std::vector<std::uint8_t> png = Engine::EncodePng(image);
  const Engine::Status written =
      Engine::WriteFileAtomically(path, std::string_view(reinterpret_cast<const char*>(png.data()), png.size()));
  if (!written) {
    result.Message = "Nothing was shared: " + Engine::LowerFirst(written.Error());
    return finish();
  }
  _clipboard.SetText(text);
  ++_shareCount;
  result.Ok = true;
  result.SavedPath = path.string();
  result.Message = "Picture saved to " + path.string() + "; the link is on the clipboard.";
  return finish();
}

}  // namespace Sdk
