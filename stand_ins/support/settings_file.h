#pragma once
// Reading a stand-in's small JSON settings file from the data folder.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/result.h"

namespace Sdk {

// Reads file and hands its JSON to apply, which fails with the sentence saying why the
// settings cannot be used. A missing file changes nothing and is no
// failure; otherwise the failure is the sentence to log, "The <kind> settings in <file>
// were not used: ..." followed by the file's problem (too big, unreadable, not JSON)
// or apply's sentence.
Engine::Status ApplySettingsFile(const std::filesystem::path& file, std::string_view kind,
                                 const std::function<Engine::Status(const nlohmann::json&)>& apply);

}  // namespace Sdk
