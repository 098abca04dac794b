// libFuzzer target for the save-file reader: any bytes must give a profile or
// one error sentence, and whatever decodes must survive being written again
// (when the written form still fits in a save file: a string shared by many
// slots is written once per use, and untyped records are written typed).
#include <cstdint>
#include <cstdlib>
#include <regex>
#include <span>
#include <string>

#include "game/services/profile_codec.h"
#include "game/services/profile_json.h"
#include "nrbf/reader.h"
#include "nrbf/wire.h"
#include "nrbf/writer.h"

namespace {

bool IsOneSentenceWithOffset(const std::string& message) {
  static const std::regex form(R"(^[A-Z0-9][^\n]* at byte [0-9]+\.$)");
  return std::regex_match(message, form);
}

// The bytes read back to the same profile, unless they are too large for a file.
void CheckReadsBackAs(const std::vector<uint8_t>& bytes, const std::string& json) {
  if (bytes.size() > Nrbf::Limits::MaxStreamBytes) return;
  const auto again = Vesk::DecodeProfile(bytes);
  if (!again || Vesk::ProfileToJson(again.Value()) != json) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span<const uint8_t> bytes(data, size);
  const auto decoded = Vesk::DecodeProfile(bytes);
  if (!decoded) {
    if (!IsOneSentenceWithOffset(decoded.Error())) std::abort();
    return 0;
  }
  const std::string json = Vesk::ProfileToJson(decoded.Value());
  CheckReadsBackAs(Vesk::EncodeProfile(decoded.Value()), json);
  // So does the graph as read, with its capacities and shared strings.
  const auto graph = Nrbf::ReadGraph(bytes, Vesk::ProfileSchema());
  if (!graph) std::abort();
  CheckReadsBackAs(Nrbf::WriteGraph(graph.Value(), Vesk::ProfileSchema()), json);
  return 0;
}
