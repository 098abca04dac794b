#pragma once
// Writes an object graph as MS-NRBF exactly as .NET's BinaryFormatter (in its
// Mono build) lays it out: a breadth-first walk from the root, strings written
// at their first sight and referenced after, one full class record per class
// and ClassWithId after it, null runs merged, and object ids drawn from one
// counter shared with libraries. The graph must fit the schema (as graphs
// from ReadGraph and from the profile codec do).
#include <cstdint>
#include <vector>

#include "nrbf/graph.h"
#include "nrbf/schema.h"

namespace Nrbf {

std::vector<uint8_t> WriteGraph(const Graph& graph, const Schema& schema);

}  // namespace Nrbf
