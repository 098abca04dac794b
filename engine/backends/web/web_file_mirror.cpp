/*
 * Keeps the regular files directly inside one folder matched with keys in the page's localStorage.
 * Restore writes the stored values out as files, and Sync later carries new, changed and deleted
 * files back. Both share _kept, the bytes known to be stored under each name, which lets Sync skip
 * unchanged files and tell which keys to remove. Restore belongs before the first Sync, which
 * would otherwise overwrite stored values with same-named files already in the folder.
 */
#include "engine/backends/web/web_file_mirror.h"

#include <optional>

#include "engine/backends/web/local_storage.h"
#include "engine/files/whole_file.h"

namespace Engine::Web {
namespace {

std::optional<std::vector<uint8_t>> ReadWhole(const std::filesystem::path& file) {
  const std::optional<std::string> read = ReadWholeFile(file);
  if (!read) return std::nullopt;
  return std::vector<uint8_t>(read->begin(), read->end());
}

bool WriteWhole(const std::filesystem::path& file, const std::vector<uint8_t>& bytes) {
  return WriteWholeFile(file, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())).Ok();
}

}  // namespace

WebFileMirror::WebFileMirror(std::filesystem::path folder, std::string keyPrefix, Report report)
    : _folder(std::move(folder)), _prefix(std::move(keyPrefix)), _report(std::move(report)) {
  // Calling an empty std::function throws, so a silent one stands in and later reports need no
  // check.
  if (!_report) _report = [](int, const std::string&) {};
}

void WebFileMirror::Restore() {
  std::error_code error;
  std::filesystem::create_directories(_folder, error);
  for (const std::string& key : LocalStorage::Keys(_prefix)) {
    const std::string name = key.substr(_prefix.size());
    // Sync does not descend into subfolders, so a name with a slash could not be mirrored back.
    if (name.empty() || name.find('/') != std::string::npos) continue;
    StoredBytes stored = LocalStorage::Read(key);
    if (stored.State == StoredBytes::Status::Damaged) {
      // Moved aside, as the desktop moves a damaged file; left in place if that fails.
      const Status copied = LocalStorage::Copy(key, key + ".damaged");
      if (copied) LocalStorage::Remove(key);
      _report(2, "The browser's copy of " + name + " is damaged" +
                     (copied ? "; it was moved to " + key + ".damaged." : " and could not be kept: " + copied.Error()));
      continue;
    }
    if (stored.State != StoredBytes::Status::Ok) continue;
    if (!WriteWhole(_folder / name, stored.Bytes)) {
      _report(2, "Could not restore " + name + " from the browser's storage.");
      // Without an entry in _kept, Sync's removal pass leaves the stored value alone.
      continue;
    }
    _kept[name] = std::move(stored.Bytes);
  }
}

void WebFileMirror::Sync() {
  std::map<std::string, bool> present;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(_folder, error)) {
    std::error_code typeError;
    if (!entry.is_regular_file(typeError)) continue;
    const std::string name = entry.path().filename().string();
    // Marked before reading, so a file that exists but cannot be read keeps its stored copy.
    present[name] = true;
    std::optional<std::vector<uint8_t>> bytes = ReadWhole(entry.path());
    if (!bytes) continue;
    auto kept = _kept.find(name);
    if (kept != _kept.end() && kept->second == *bytes) continue;
    auto refused = _refused.find(name);
    // Bytes already refused are neither retried nor reported again until the file changes.
    if (refused != _refused.end() && refused->second == *bytes) continue;
    if (const Status written = LocalStorage::Write(_prefix + name, *bytes); written) {
      _kept[name] = std::move(*bytes);
      _refused.erase(name);
    } else {
      _report(2, written.Error());
      _refused[name] = std::move(*bytes);
    }
  }
  for (auto it = _kept.begin(); it != _kept.end();) {
    if (present.count(it->first)) {
      ++it;
      continue;
    }
    LocalStorage::Remove(_prefix + it->first);
    it = _kept.erase(it);
  }
}

}  // namespace Engine::Web
