#include "engine/backends/web/local_storage.h"

#include <cstdlib>
#include <string>

#include <emscripten/emscripten.h>

// The page-side halves are JavaScript, which the C++ formatter would break.
// clang-format off
// Answers are strings the page allocates with malloc; the caller frees them.
EM_JS(char*, upshot_storage_write, (const char* key, const uint8_t* bytes, int count), {
  const problem = UpshotPage.storage.writeBytes(UTF8ToString(key), HEAPU8.subarray(bytes, bytes + count));
  const size = lengthBytesUTF8(problem) + 1;
  const out = _malloc(size);
  stringToUTF8(problem, out, size);
  return out;
});
// The copy happens wholly on the page, so the value is never decoded here.
EM_JS(char*, upshot_storage_copy, (const char* from, const char* to), {
  const problem = UpshotPage.storage.copy(UTF8ToString(from), UTF8ToString(to));
  const size = lengthBytesUTF8(problem) + 1;
  const out = _malloc(size);
  stringToUTF8(problem, out, size);
  return out;
});
// Writes the decoded length to *length; returns 0 missing, 1 ok, 2 damaged, with
// the bytes in a malloc'd block when ok.
EM_JS(int, upshot_storage_read, (const char* key, uint8_t** bytes, int* length), {
  const found = UpshotPage.storage.readBytes(UTF8ToString(key));
  if (found === null) return 0;
  if (found === undefined) return 2;
  const block = _malloc(Math.max(found.length, 1));
  HEAPU8.set(found, block);
  HEAP32[bytes >> 2] = block;
  HEAP32[length >> 2] = found.length;
  return 1;
});
EM_JS(void, upshot_storage_remove, (const char* key), { UpshotPage.storage.remove(UTF8ToString(key)); });
// The keys, one a line.
EM_JS(char*, upshot_storage_keys, (const char* prefix), {
  const keys = UpshotPage.storage.keys(UTF8ToString(prefix)).join('\n');
  const size = lengthBytesUTF8(keys) + 1;
  const out = _malloc(size);
  stringToUTF8(keys, out, size);
  return out;
});
// clang-format on

namespace Engine::Web {
namespace {
std::string Take(char* text) {
  std::string out = text ? text : "";
  std::free(text);
  return out;
}

// The page answers an empty sentence on success.
Status Said(std::string sentence) {
  if (sentence.empty()) return Done{};
  return Status::Failure(std::move(sentence));
}
}  // namespace

StoredBytes LocalStorage::Read(const std::string& key) {
  uint8_t* block = nullptr;
  int length = 0;
  StoredBytes out;
  // The page fills block and length only when it returns 1, so that is the one case with something
  // to free.
  switch (upshot_storage_read(key.c_str(), &block, &length)) {
    case 1:
      out.State = StoredBytes::Status::Ok;
      // An empty file is still Ok: length is 0, the range is empty, and the block is at least one
      // byte long.
      out.Bytes.assign(block, block + length);
      std::free(block);
      break;
    case 2:
      out.State = StoredBytes::Status::Damaged;
      break;
    default:
      break;
  }
  return out;
}

Status LocalStorage::Write(const std::string& key, std::span<const uint8_t> bytes) {
  return Said(Take(upshot_storage_write(key.c_str(), bytes.data(), static_cast<int>(bytes.size()))));
}

Status LocalStorage::Copy(const std::string& from, const std::string& to) {
  return Said(Take(upshot_storage_copy(from.c_str(), to.c_str())));
}

void LocalStorage::Remove(const std::string& key) { upshot_storage_remove(key.c_str()); }

std::vector<std::string> LocalStorage::Keys(const std::string& prefix) {
  std::vector<std::string> keys;
  const std::string lines = Take(upshot_storage_keys(prefix.c_str()));
  for (size_t start = 0; start < lines.size();) {
    size_t end = lines.find('\n', start);
    if (end == std::string::npos) end = lines.size();
    if (end > start) keys.push_back(lines.substr(start, end - start));
    start = end + 1;
  }
  return keys;
}

}  // namespace Engine::Web
