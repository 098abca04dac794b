/*
 * Moves a profile between disk and memory and sorts everything that can go wrong into outcomes the
 * caller can act on. Loading reads the file up to a size limit and decodes it; the outer
 * ReadProfileFile turns exceptions from either step into a Damaged result. Saving runs the other
 * way and decodes its own bytes before it writes, so the file is touched only after the size check
 * and the trial decode have passed.
 */
#include "game/services/profile_file.h"

#include <new>

#include "engine/core/sentence.h"
#include "engine/files/atomic_file.h"
#include "engine/files/regular_file.h"
#include "game/services/profile_codec.h"
#include "nrbf/wire.h"

namespace Vesk {
namespace {

using Outcome = ProfileFileRead::Outcome;

std::string Describe(const std::filesystem::path& path) { return "\"" + path.string() + "\""; }

ProfileFileRead Failure(Outcome outcome, std::string error) {
  ProfileFileRead read;
  read.Result = outcome;
  read.Error = std::move(error);
  return read;
}

ProfileFileRead Read(const std::filesystem::path& path) {
  using Kind = Engine::RegularFileRead::Kind;
  // Opened without blocking, so a FIFO put in the save file's place cannot hang the start.
  Engine::RegularFileRead file = Engine::ReadRegularFile(path, Nrbf::Limits::MaxStreamBytes);
  // The split decides the fate of the file: ProfileService moves a Damaged one aside when it may
  // write, but leaves an Unreadable one in place and stops saving.
  switch (file.Result) {
    case Kind::Read:
      break;
    case Kind::Missing:
      return Failure(Outcome::Missing, "There is no save file " + Describe(path) + ".");
    case Kind::Folder:
      return Failure(Outcome::Unreadable, "The save file " + Describe(path) + " is a folder.");
    case Kind::NotRegular:
      return Failure(Outcome::Unreadable, "The save file " + Describe(path) + " is not a regular file.");
    // Being over the limit says something about the content, so it counts as damage and not as a
    // failure to read.
    case Kind::TooBig:
      return Failure(Outcome::Damaged, "The save file " + Describe(path) + " is damaged: it is larger than " +
                                           std::to_string(Nrbf::Limits::MaxStreamBytes) + " bytes.");
    case Kind::NoFolder:
    case Kind::NotAllowed:
    case Kind::Failed:
      // Opened tells whether the failure came after the file was open, which picks the wording;
      // Reason gives the cause.
      return Failure(Outcome::Unreadable, "The save file " + Describe(path) +
                                              (file.Opened ? " cannot be read (" : " cannot be opened (") +
                                              file.Reason + ").");
  }
  const std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(file.Bytes.data()), file.Bytes.size());
  auto profile = DecodeProfile(bytes);
  if (!profile) {
    // The decoder's message is a sentence of its own, so its first letter is lowered to continue
    // this one.
    return Failure(Outcome::Damaged,
                   "The save file " + Describe(path) + " is damaged: " + Engine::LowerFirst(profile.Error()));
  }
  ProfileFileRead read;
  read.Result = Outcome::Loaded;
  read.Value = profile.Take();
  return read;
}

}  // namespace

ProfileFileRead ReadProfileFile(const std::filesystem::path& path) {
  try {
    return Read(path);
  } catch (const std::bad_alloc&) {
    return Failure(Outcome::Damaged,
                   "The save file " + Describe(path) + " is damaged: loading it needs more memory than there is.");
  } catch (const std::exception& e) {
    return Failure(Outcome::Damaged,
                   "The save file " + Describe(path) + " is damaged: it cannot be loaded (" + e.what() + ").");
  }
}

Engine::Status SaveProfileFile(const std::filesystem::path& path, const Profile& profile) {
  const auto bytes = EncodeProfile(profile);
  // Uses the same limit as Read, since a larger file would be reported as Damaged at the next
  // load.
  if (bytes.size() > Nrbf::Limits::MaxStreamBytes) {
    return Engine::Status::Failure(
        "The profile takes " + std::to_string(bytes.size()) + " bytes, more than a save file may hold (" +
        std::to_string(Nrbf::Limits::MaxStreamBytes) + "), so " + Describe(path) + " was left as it was.");
  }
  // Whatever is written must load at the next start, or that start would
  // move a good save aside.
  if (const auto check = DecodeProfile(bytes); !check) {
    // The message lands in the middle of a sentence, so it loses both its capital and its final
    // period.
    const std::string reason = Engine::WithoutFinalPeriod(Engine::LowerFirst(check.Error()));
    return Engine::Status::Failure("The profile would not read back (" + reason + "), so " + Describe(path) +
                                   " was left as it was.");
  }
  return Engine::WriteFileAtomically(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

}  // namespace Vesk
