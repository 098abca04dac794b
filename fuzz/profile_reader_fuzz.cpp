// libFuzzer target for the save-file reader: any bytes must give a profile or
// one error sentence, and whatever decodes must survive being written again.
#include <cstdint>
#include <cstdlib>
#include <regex>
#include <span>
#include <string>

#include "game/services/profile_codec.h"
#include "game/services/profile_json.h"
#include "nrbf/reader.h"
#include "nrbf/writer.h"

namespace {

bool IsOneSentenceWithOffset(const std::string& message) {
  static const std::regex form(R"(^[A-Z0-9][^\n]* at byte [0-9]+\.$)");
  return std::regex_match(message, form);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span<const uint8_t> bytes(data, size);
  const auto decoded = Vesk::DecodeProfile(bytes);
  if (!decoded) {
    if (!IsOneSentenceWithOffset(decoded.Error())) std::abort();
    return 0;
  }
  // The profile written again reads back to the same values.
  const auto again = Vesk::DecodeProfile(Vesk::EncodeProfile(decoded.Value()));
  if (!again || Vesk::ProfileToJson(again.Value()) != Vesk::ProfileToJson(decoded.Value())) std::abort();
  // So does the graph as read, with its capacities and shared strings.
  const auto graph = Nrbf::ReadGraph(bytes, Vesk::ProfileSchema());
  if (!graph) std::abort();
  const auto rewritten = Vesk::DecodeProfile(Nrbf::WriteGraph(graph.Value(), Vesk::ProfileSchema()));
  if (!rewritten || Vesk::ProfileToJson(rewritten.Value()) != Vesk::ProfileToJson(decoded.Value())) std::abort();
  return 0;
}
