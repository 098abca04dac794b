/*
 * Creates the folder with any missing parents, then replaces its permissions with owner-only ones,
 * even when it already existed; an error in either step becomes a failure naming the folder.
 */
#include "stand_ins/online/online_folder.h"

#include <system_error>

namespace Sdk {

Engine::Status PrepareOwnerOnlyFolder(const std::filesystem::path& folder) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (!ec)
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all, std::filesystem::perm_options::replace, ec);
  if (ec)
    return Engine::Status::Failure("The folder " + folder.string() + " cannot be made private: " + ec.message() + ".");
  return Engine::Done{};
}

}  // namespace Sdk
