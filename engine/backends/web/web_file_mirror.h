#pragma once
// Keeps the files of one folder of the module's memory file system in the page's
// localStorage, one key per file, so that the save file and the settings outlive
// the page: restored into the folder at start-up, written back whole after every
// change. The bytes are exactly the files' bytes, as on the desktop.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace Engine::Web {

class WebFileMirror {
 public:
  // level: 1 warning, 2 error, as the engine's log counts them.
  using Report = std::function<void(int level, const std::string& sentence)>;

  // Files are kept under keyPrefix + file name.
  WebFileMirror(std::filesystem::path folder, std::string keyPrefix, Report report);

  // Creates the folder and writes every kept file into it. A key whose text is not
  // base64 is moved aside (same key plus ".damaged") and reported; its file is left out.
  void Restore();

  // Writes back each file whose bytes changed since it was last kept, and forgets the
  // keys of files that are gone. A write the browser refuses is reported once for
  // those bytes and the previous copy stays; the next change tries again.
  void Sync();

 private:
  std::filesystem::path _folder;
  std::string _prefix;
  Report _report;
  std::map<std::string, std::vector<uint8_t>> _kept;     // file name -> bytes in storage
  std::map<std::string, std::vector<uint8_t>> _refused;  // file name -> bytes last refused
};

}  // namespace Engine::Web
