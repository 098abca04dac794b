/*
 * Shares a picture by saving it in the cache folder, with an optional file beside it, and putting
 * the text on the clipboard. ShareImage checks the names before it touches the disk, then writes
 * the picture, then the attachment, and sets the clipboard last. Each step that fails leaves
 * through the same closing step as success, so listeners of OnShared hear of both.
 */
#include "stand_ins/share/desktop_share_sheet.h"

#include <system_error>

#include "engine/core/log.h"
#include "engine/core/sentence.h"
#include "engine/files/atomic_file.h"
#include "engine/files/paths.h"
#include "engine/render/png.h"

namespace Sdk {
namespace {

// Both kinds of slash are refused on every platform, and so are the dot names, because the name is
// joined to the cache folder and must not lead out of it.
bool IsPlainFileName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
         name.find('\\') == std::string::npos;
}

// Written beside and renamed over, so a link in the file's place is replaced, never
// written through; it is said, as whatever pointed there no longer does.
Engine::Status WriteShared(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes,
                           const char* what) {
  if (std::string link = Engine::LinkInPlaceNotice(path); !link.empty())
    Engine::Log::Warning(std::string("The shared ") + what + " " + link);
  return Engine::WriteFileAtomically(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

}  // namespace

ShareResult DesktopShareSheet::ShareImage(const Engine::Bitmap& image, const std::string& fileName,
                                          const std::string& text, const ShareAttachment& attachment) {
  ShareResult result;
  // Listeners are invoked before ShareImage returns, so they see the result ahead of the caller.
  // result is captured by reference and must be filled in first.
  auto finish = [&]() {
    if (!result.Ok) Engine::Log::Warning(result.Message);
    OnShared.Invoke(result);
    return result;
  };
  const bool attached = !attachment.Bytes.empty();
  // Without an attachment the list holds fileName twice, so its unused name is not judged.
  for (const std::string& name : {fileName, attached ? attachment.FileName : fileName}) {
    if (!IsPlainFileName(name)) {
      result.Message = "Nothing was shared: \"" + name + "\" is not a plain file name.";
      return finish();
    }
  }
  // Both files go into one folder, so with equal names the second write would replace the picture.
  if (attached && attachment.FileName == fileName) {
    result.Message = "Nothing was shared: the picture and the attached file have one name.";
    return finish();
  }
  if (const Engine::Status made = Engine::EnsureDirectory(_cacheDir); !made) {
    result.Message = "Nothing was shared: " + Engine::LowerFirst(made.Error());
    return finish();
  }
  const std::filesystem::path path = _cacheDir / fileName;
  // Caught before encoding, so a picture saved earlier under this name stays as it was.
  if (image.Empty()) {
    result.Message = "Nothing was shared: there is no picture to write.";
    return finish();
  }
  if (const Engine::Status written = WriteShared(path, Engine::EncodePng(image), "picture"); !written) {
    result.Message = "Nothing was shared: " + Engine::LowerFirst(written.Error());
    return finish();
  }
  const std::filesystem::path besidePath = _cacheDir / attachment.FileName;
  if (attached) {
    // If this fails, the picture already written stays in the folder, but SavedPath is still empty
    // and the clipboard is untouched.
    if (const Engine::Status written = WriteShared(besidePath, attachment.Bytes, "file"); !written) {
      result.Message = "Nothing was shared: " + Engine::LowerFirst(written.Error());
      return finish();
    }
    result.AttachedPath = besidePath.string();
  }
  // Set after both writes have succeeded, so a failed share does not cost the person what they had
  // copied.
  _clipboard.SetText(text);
  ++_shareCount;
  result.Ok = true;
  result.SavedPath = path.string();
  result.Message = attached ? "Picture and " + attachment.FileName + " saved to " + _cacheDir.string() +
                                  "; the link is on the clipboard."
                            : "Picture saved to " + path.string() + "; the link is on the clipboard.";
  return finish();
}

}  // namespace Sdk
