#pragma once
// Runs the save-file peer: .NET's own BinaryFormatter (under Mono) behind a
// small command-line tool, built once into the build tree by scripts/peer.sh.
#include <filesystem>
#include <string>

namespace TestSupport {

struct PeerRun {
  int Status = -1;
  std::string Out;  // stdout without the final newline
  std::string Err;
};

class Peer {
 public:
  // Builds the peer on first use; later calls reuse it.
  static const Peer& Instance();

  bool Available() const { return _unavailable.empty(); }
  // Why the peer cannot run (Mono missing, sources not found).
  const std::string& Unavailable() const { return _unavailable; }

  // Writes `json` (the peer's input format, extra graph-shaping keys allowed)
  // to `file`; `untyped` writes class records without member types.
  PeerRun Write(const std::string& json, const std::filesystem::path& file, bool untyped = false) const;
  // The peer's canonical JSON of `file`.
  PeerRun Read(const std::filesystem::path& file) const;

 private:
  Peer();
  PeerRun Run(const std::string& arguments) const;

  std::filesystem::path _exe;
  std::string _unavailable;
};

}  // namespace TestSupport
