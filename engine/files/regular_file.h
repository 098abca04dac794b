#pragma once
// Reading a file of the game's own from a folder anyone could have put anything in:
// only a regular file is read (a FIFO, a device or a folder in its place is refused,
// checked on the open file, which is opened without blocking), never more than a
// bound, and a file the game may not read is told apart from one that is damaged.
#include <cstddef>
#include <filesystem>
#include <string>

namespace Engine {

struct RegularFileRead {
  enum class Kind {
    Read,        // Bytes holds the contents (or their newest part, for ReadFileTail)
    Missing,     // nothing at the path
    NoFolder,    // a file where a folder on the way should be: nothing at the path either
    NotAllowed,  // no permission: nothing to say about the contents
    Folder,      // a folder in the file's place
    NotRegular,  // a FIFO, a device, a socket
    TooBig,      // larger than the bound (ReadRegularFile only)
    Failed,      // an input/output error
  };
  Kind Result = Kind::Missing;
  std::string Bytes;
  std::string Reason;   // unless Read: a phrase such as "it is a folder" or "permission denied"
  bool Opened = false;  // whether the failure came after the file was open
  bool Ok() const { return Result == Kind::Read; }
};

// The whole file, when it has at most maxBytes; reads no more than maxBytes + 1 bytes.
RegularFileRead ReadRegularFile(const std::filesystem::path& path, size_t maxBytes);

// The last maxBytes bytes of the file (all of it when smaller), read from their
// start without reading what comes before; Cut tells whether anything was left out.
RegularFileRead ReadFileTail(const std::filesystem::path& path, size_t maxBytes, bool& cut);

}  // namespace Engine
