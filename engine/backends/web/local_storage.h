#pragma once
// The page's localStorage as the browser backend keeps files in it: each file's
// bytes base64-encoded under one key, always written whole. A write the browser
// refuses (the quota) leaves the previous value as it was and says why.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/core/result.h"

namespace Engine::Web {

struct StoredBytes {
  enum class Status { Missing, Ok, Damaged } State = Status::Missing;
  std::vector<uint8_t> Bytes;  // when Ok
};

class LocalStorage {
 public:
  // Damaged: the key holds text that is not base64 (edited by hand, or by another program).
  static StoredBytes Read(const std::string& key);
  // On failure the previous value is kept.
  static Status Write(const std::string& key, std::span<const uint8_t> bytes);
  // Copies the key's stored text as it is to another key (to keep a damaged file aside).
  static Status Copy(const std::string& from, const std::string& to);
  static void Remove(const std::string& key);
  // Every key that starts with prefix.
  static std::vector<std::string> Keys(const std::string& prefix);
};

}  // namespace Engine::Web
