// libFuzzer target for the remote configuration's document, as a server sends it: any
// text must be read as named values or refused with a phrase, never crash. Each input is
// also tried repeated to a quarter of a megabyte with whatever it left open closed again,
// so that a short input such as {"a":[ stands for a document nested a hundred thousand
// deep, which the parser, the printer and the destructor would each recurse through.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "stand_ins/remote_config/remote_values.h"

namespace {

constexpr size_t kRepeatedBytes = 256 * 1024;

std::string RepeatedAndClosed(std::string_view text) {
  std::string deep;
  if (text.empty()) return deep;
  while (deep.size() + text.size() <= kRepeatedBytes) deep.append(text);
  std::string closers;
  bool inString = false;
  for (size_t i = 0; i < deep.size(); ++i) {
    const char c = deep[i];
    if (inString) {
      if (c == '\\') ++i;
      if (c == '"') inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      closers.push_back(c == '[' ? ']' : '}');
    } else if ((c == ']' || c == '}') && !closers.empty()) {
      closers.pop_back();
    }
  }
  if (inString) deep += '"';
  deep.append(closers.rbegin(), closers.rend());
  return deep;
}

void Check(std::string_view document) {
  const Engine::Result<Sdk::RemoteValues> read = Sdk::ParseRemoteValues(document);
  // A refusal is one phrase.
  if (!read && (read.Error().empty() || read.Error().find('\n') != std::string::npos)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  Check(text);
  Check(RepeatedAndClosed(text));
  return 0;
}
