// libFuzzer target for the remote value "configs": any text must decode to a record or
// give one sentence naming the value, and a decoded record written back as JSON must
// decode to the same record.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "game/services/cloud_configs.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const Engine::Result<Vesk::CloudGameData> decoded = Vesk::DecodeConfigs(text);
  if (!decoded.Ok()) {
    const std::string& error = decoded.Error();
    if (!error.starts_with("configs: ") || !error.ends_with(".") || error.find('\n') != std::string::npos) std::abort();
    return 0;
  }
  const Engine::Result<Vesk::CloudGameData> again = Vesk::DecodeConfigs(Vesk::ConfigsToJson(decoded.Value()).dump());
  if (!again.Ok() || !(again.Value() == decoded.Value())) std::abort();
  return 0;
}
