#pragma once
// Reads an MS-NRBF stream into an object graph of the schema's classes. The
// bytes are untrusted: every length is checked against what is left, sizes
// and nesting are capped, ids and references are checked once the whole
// stream is read, and anything outside the schema is refused. A bad stream
// gives one sentence that ends with the byte offset of the problem. The
// graph's strings refer to `bytes`, which must outlive it.
#include <cstdint>
#include <span>

#include "nrbf/graph.h"
#include "nrbf/result.h"
#include "nrbf/schema.h"

namespace Nrbf {

Result<Graph> ReadGraph(std::span<const uint8_t> bytes, const Schema& schema);

}  // namespace Nrbf
