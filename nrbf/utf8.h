#pragma once
// Strict UTF-8: no overlong forms, no encoded surrogates, nothing above
// U+10FFFF. .NET rejects such text in a stream, so the reader does too.
#include <cstddef>
#include <string_view>

namespace Nrbf {

// The offset of the first byte that is not valid UTF-8, or npos.
size_t FindInvalidUtf8(std::string_view text);

}  // namespace Nrbf
