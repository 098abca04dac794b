/*
 * Keeps the queue of runs purely as files, with no list in memory: a file's prefix tells whether
 * the run is waiting or refused, and the rest of its stem is the id. RunId derives that id from
 * the run's bytes, so Add can tell from a file's existence that a run is already queued. A run
 * goes from Add through Waiting and Read to either Sent, which deletes it, or SetAside, which
 * renames it.
 */
#include "stand_ins/online/run_outbox.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <system_error>

#include "engine/files/atomic_file.h"
#include "engine/files/regular_file.h"

namespace Sdk {
namespace {

constexpr const char* kRunExtension = ".replay";

std::vector<std::string> RunsIn(const std::filesystem::path& folder, const std::string& prefix) {
  std::vector<std::string> ids;
  std::error_code ec;
  // A folder not made yet sets ec and gives an iterator already at its end, so the result is an
  // empty list.
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    const std::filesystem::path& path = entry.path();
    const std::string stem = path.stem().string();
    // The atomic writer's temporaries and the reasons carry other names.
    if (path.extension() != kRunExtension || stem.rfind(prefix, 0) != 0 || !entry.is_regular_file(ec)) continue;
    // In order as they come: a folder lists its files in no order of its own.
    std::string id = stem.substr(prefix.size());
    // std::move here is only a cast, so upper_bound still reads the whole id whichever argument is
    // evaluated first.
    ids.insert(std::upper_bound(ids.begin(), ids.end(), id), std::move(id));
  }
  return ids;
}

}  // namespace

std::string RunId(std::string_view replay) {
  // FNV-1a: stable across builds and machines, which a file name needs.
  uint64_t hash = 14695981039346656037ull;
  for (unsigned char c : replay) hash = (hash ^ c) * 1099511628211ull;
  char text[17];
  // Leading zeros are kept, so an id has 16 digits and text order equals number order; the 17th
  // char holds the ending zero.
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
  return text;
}

RunOutbox::RunOutbox(std::filesystem::path folder) : _folder(std::move(folder)) {}

std::filesystem::path RunOutbox::waitingFile(const std::string& id) const {
  return _folder / (kWaitingPrefix + id + kRunExtension);
}

std::filesystem::path RunOutbox::AsideReasonFile(const std::string& id) const {
  return _folder / (kAsidePrefix + id + ".txt");
}

Engine::Result<std::string> RunOutbox::Add(std::string_view replay) {
  if (replay.empty() || replay.size() > kMaxRunBytes)
    return Engine::Result<std::string>::Failure("A run of " + std::to_string(replay.size()) +
                                                " bytes cannot be sent to the score server.");
  std::string id = RunId(replay);
  std::error_code ec;
  // Only waiting runs are looked at, so a run set aside earlier can be queued again.
  if (std::filesystem::exists(waitingFile(id), ec)) return id;
  if (const Engine::Status written = Engine::WriteFileAtomically(waitingFile(id), replay); !written)
    return Engine::Result<std::string>::Failure(written.Error());
  return id;
}

std::vector<std::string> RunOutbox::Waiting() const { return RunsIn(_folder, kWaitingPrefix); }
std::vector<std::string> RunOutbox::SetAsideRuns() const { return RunsIn(_folder, kAsidePrefix); }

Engine::Result<std::string> RunOutbox::Read(const std::string& id) const {
  Engine::RegularFileRead read = Engine::ReadRegularFile(waitingFile(id), kMaxRunBytes);
  if (!read.Ok())
    return Engine::Result<std::string>::Failure("The queued run " + waitingFile(id).string() + " cannot be read (" +
                                                read.Reason + ").");
  return std::move(read.Bytes);
}

Engine::Status RunOutbox::Sent(const std::string& id) {
  std::error_code ec;
  // Removing a file that is already gone sets no error, so calling this twice succeeds.
  std::filesystem::remove(waitingFile(id), ec);
  if (ec)
    return Engine::Status::Failure("The sent run " + waitingFile(id).string() + " cannot be removed: " + ec.message() +
                                   ".");
  return Engine::Done{};
}

Engine::Status RunOutbox::SetAside(const std::string& id, const std::string& reason) {
  // The reason first: a crash between the two leaves the run waiting, sent again later.
  if (Engine::Status written = Engine::WriteFileAtomically(AsideReasonFile(id), reason + "\n"); !written)
    return written;
  std::error_code ec;
  // The rename changes only the prefix, which takes the run out of Waiting and into SetAsideRuns
  // in one step.
  std::filesystem::rename(waitingFile(id), _folder / (kAsidePrefix + id + kRunExtension), ec);
  if (ec)
    return Engine::Status::Failure("The refused run " + waitingFile(id).string() +
                                   " cannot be moved aside: " + ec.message() + ".");
  return Engine::Done{};
}

}  // namespace Sdk
