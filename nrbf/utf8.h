#pragma once
// Strict UTF-8: no overlong forms, no encoded surrogates, nothing above
// U+10FFFF. .NET rejects such text in a stream, so the reader does too.
#include <cstddef>
#include <string>
#include <string_view>

namespace Nrbf {

// The offset of the first byte that is not valid UTF-8, or npos.
size_t FindInvalidUtf8(std::string_view text);

// The text with every invalid sequence replaced by U+FFFD, as .NET does when
// it writes a string that has no UTF-8 form.
std::string ToValidUtf8(std::string_view text);

}  // namespace Nrbf
