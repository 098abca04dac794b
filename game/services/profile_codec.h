#pragma once
// The save file's bytes: the profile as the MS-NRBF object graph the game has
// always written (the same bytes .NET's BinaryFormatter writes for it).
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "game/services/profile.h"
#include "nrbf/graph.h"
#include "nrbf/result.h"
#include "nrbf/schema.h"

namespace Vesk {

// The three persisted classes and the two generic lists that hold them.
const Nrbf::Schema& ProfileSchema();

// Lists are written as a freshly filled List<T> would be (capacity 0, 4, 8 ...,
// _version = count), each string as its own instance except that every empty
// string is the one shared empty string, as in .NET. Text that is not valid
// UTF-8 is written with U+FFFD in place of the bad bytes.
std::vector<uint8_t> EncodeProfile(const Profile& profile);
Nrbf::Graph ProfileToGraph(const Profile& profile);

// Any well-formed stream of the profile classes; otherwise one sentence that
// ends with the byte offset of the problem.
Nrbf::Result<Profile> DecodeProfile(std::span<const uint8_t> bytes);
Nrbf::Result<Profile> ProfileFromGraph(const Nrbf::Graph& graph);

}  // namespace Vesk
