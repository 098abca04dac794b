#pragma once
// Reading a stand-in's small JSON settings file from the data folder.
#include <filesystem>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace Sdk {

// Fills object from file. A missing file leaves present false and returns no error;
// otherwise present is true and the result is empty on success or the reason (a phrase
// to follow "the file ...") when the file is too big, unreadable or not JSON.
std::string ReadSettingsFile(const std::filesystem::path& file, nlohmann::json& object, bool& present);

}  // namespace Sdk
